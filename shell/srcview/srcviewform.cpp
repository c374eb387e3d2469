/*
 * Shows text handed over by other parts of the program in a single reusable read-only window.
 * RegisterSourceView stores a launcher that fetches the window through SrcViewForm and passes the
 * caption and bytes to ShowText. There the bytes are decoded the way a page would read them,
 * replace the previous text, and the window comes forward.
 */
#include "shell/srcview/srcviewform.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/pageencoding.h"
#include "shellapi/shellservices.h"

namespace {

// A file's bytes as a page would read them.
QString ShownText(std::string_view bytes) { return wintext::ToQt(TextOfFileBytes(bytes)); }

// The QPointer becomes null by itself when the window is destroyed, so the next creating call
// builds a new one instead of using a dead pointer.
QPointer<TSrcViewForm>& Instance() {
  static QPointer<TSrcViewForm> form;
  return form;
}

}  // namespace

TSrcViewForm::TSrcViewForm() : Memo1_(new QPlainTextEdit), PopupMenu1_(new QMenu(this)) {
  setObjectName("SrcViewForm");
  setWindowFlag(Qt::Window);
  // The program ends with its main window, whether this window is open or not.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(443, 353);
  Memo1_->setObjectName("Memo1");
  Memo1_->setReadOnly(true);
  Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1_->setBackgroundRole(QPalette::Button);
  Memo1_->setStyleSheet("QPlainTextEdit { background: palette(button); }");
  Memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // With this policy the editor emits customContextMenuRequested instead of opening its own menu;
  // the position arrives in widget coordinates, hence mapToGlobal below.
  Memo1_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The editor was made without a parent; adding it to this form's layout gives it one, so the
  // form deletes it.
  layout->addWidget(Memo1_);
  PopupMenu1_->setObjectName("PopupMenu1");
  copy1_ = PopupMenu1_->addAction("&Copy", this, [this] { copy1Click(); });
  copy1_->setObjectName("copy1");
  PopupMenu1_->addAction("E&xit", this, [this] { Close1Click(); })->setObjectName("Close1");
  connect(PopupMenu1_, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
  connect(Memo1_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1_->popup(Memo1_->mapToGlobal(at)); });
  ApplyLanguageFile({this}, Program().LanguageIni);
}

TSrcViewForm::~TSrcViewForm() = default;

void TSrcViewForm::ShowText(const std::string& what, const std::string& text) {
  setWindowTitle(wintext::ToQt("Источник: "_w + what));
  Memo1_->setPlainText(ShownText(text));
  show();
  raise();
}

void TSrcViewForm::PopupMenu1Popup() { copy1_->setEnabled(Memo1_->textCursor().hasSelection()); }

void TSrcViewForm::copy1Click() {
  // Tested again because this public method can be called without the menu having opened.
  if (Memo1_->textCursor().hasSelection()) Memo1_->copy();
}

// Without WA_DeleteOnClose this only hides the window, and the next ShowText reuses it.
void TSrcViewForm::Close1Click() { close(); }

TSrcViewForm* SrcViewForm(bool create) {
  if (!Instance() && create) Instance() = new TSrcViewForm;
  return Instance();
}

void RegisterSourceView() {
  Launchers()["SourceView"] = [](const TLaunchPlace& place) {
    SrcViewForm()->ShowText(place.What, place.Text);
    return 0;
  };
}

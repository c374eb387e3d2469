/*
 * Builds a small modal dialog that asks for one caption and checks it against the manager's bars
 * before it closes. ExecuteNameEditor creates it on the stack, runs it through the desktop service
 * and copies the text out after acceptance. OK and Enter both end in the accept override, which
 * may refuse and leave the dialog open.
 */
#include "barsext/customize/namedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

namespace {

QString Text(TBarString id) { return wintext::ToQt(BarString(id)); }

}  // namespace

TbxBarNameEd::TbxBarNameEd(TbxBarManager& manager, TbxBar* renamed, TMode mode,
                           const std::string& name, const QFont& font, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint),
      manager_(manager),
      renamed_(renamed),
      edit_(new QLineEdit(wintext::ToQt(name), this)),
      ok_(new QPushButton(Text(TBarString::OK), this)) {
  setFont(font);
  setWindowTitle(Text(mode == nmAdd ? TBarString::AddToolbar : TBarString::RenameToolbarTitle));
  auto* label = new QLabel(Text(TBarString::ToolbarName), this);
  label->setBuddy(edit_);
  auto* cancel = new QPushButton(Text(TBarString::Cancel), this);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  edit_->setMinimumWidth(251);
  // QDialog::accept is virtual, so this connection still reaches the override below with its
  // duplicate check.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto enableOK = [this] { ok_->setEnabled(!edit_->text().isEmpty()); };
  connect(edit_, &QLineEdit::textChanged, this, enableOK);
  // The starting text was set before the connection existed, so the button's first state has to be
  // computed by hand.
  enableOK();
  edit_->setFocus();
}

std::string TbxBarNameEd::Name() const { return wintext::FromQt(edit_->text()); }

void TbxBarNameEd::accept() {
  if (edit_->text().isEmpty()) return;
  TbxBar* other = manager_.BarByCaption(Name());
  // A match with the renamed bar itself passes, so an unchanged caption can be confirmed. When
  // adding, renamed_ is null and any match counts as a duplicate.
  if (other && other != renamed_) {
    desktop::Get().Message(BarString(TBarString::ToolbarExists, Name()), ApplicationTitle(),
                           desktop::Icon::Error, desktop::mbOK, 0);
    return;
  }
  QDialog::accept();
}

bool ExecuteNameEditor(std::string& name, TbxBarNameEd::TMode mode, TbxBar* bar,
                       TbxBarManager& manager, const QFont& font, QWidget* parent) {
  TbxBarNameEd dialog(manager, bar, mode, name, font, parent);
  // On cancel the caller's string stays untouched.
  if (desktop::Get().RunModal(dialog) != QDialog::Accepted) return false;
  name = dialog.Name();
  return true;
}

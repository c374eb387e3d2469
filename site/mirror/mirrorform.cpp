/*
 * Creates or edits a mirror, a root that refers to another root by its id and has its own server,
 * charset and alias. The constructor lists the project's roots and, for an existing mirror, shows
 * its values; OkBtnClick checks the input and StoreInto writes the controls to the mirror. Until
 * then edits stay in the controls and in FFtpInfo, so cancelling leaves the project as it was.
 * FMirror decides the mode: null until a new mirror has been added, otherwise the root being
 * edited.
 */
#include "site/mirror/mirrorform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"
#include "site/common/dialogparts.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/newproject/wizardparts.h"

namespace {

constexpr const char* kMirrorCharsets[] = {
    "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-4",   "ISO-8859-5", "Windows-1250",
    "Windows-1251", "Windows-1252", "Windows-1257", "KOI8-R",     "KOI8-U"};
constexpr int kMirrorImage = 21;

}  // namespace

// A project must be open, since FProject is bound to the current one without a check;
// RunMirrorForm tests for that first.
TMirrorForm::TMirrorForm(TProjectRoot* mirror, QWidget* parent)
    : QDialog(parent), FProject(*Program().CurrentProject), FMirror(mirror) {
  setObjectName("MirrorForm");
  setWindowTitle("Root Mirror");
  auto* layout = new QVBoxLayout(this);
  HeadLbl = NewHeaderLabel(this);
  layout->addWidget(HeadLbl);
  auto* form = new QFormLayout;
  DescrEd = NewNamed<QLineEdit>("DescrEd");
  AliasEd = NewNamed<QLineEdit>("AliasEd", "Mirror");
  URLEd = NewNamed<QLineEdit>("URLEd");
  RootBox = NewNamed<QComboBox>("RootBox");
  // The root's pointer is stored as void* and must be read back as void*, as PresetFor and
  // OkBtnClick do; the variant would not yield it as another pointer type.
  for (const auto& item : FProject.GetRootList(true))
    RootBox->addItem(wintext::ToQt(item.Text), QVariant::fromValue<void*>(item.Object));
  // Qt selects the first entry added to an empty box. Clearing that makes the user pick a root,
  // and OkBtnClick refuses to go on without one.
  RootBox->setCurrentIndex(-1);
  CharsetBox = NewNamed<QComboBox>("CharsetBox");
  for (const char* charset : kMirrorCharsets) CharsetBox->addItem(charset);
  CharsetBox->setCurrentText("Windows-1251");
  AddCharsetChk = NewNamed<QCheckBox>("AddCharsetChk", "&Insert charset info on upload");
  ConvertChk = NewNamed<QCheckBox>("ConvertChk", "Con&vert charset if required");
  FtpBtn = NewNamed<QPushButton>("FtpBtn", "Specify...");
  form->addRow(NewCaption("DescrLbl", "&Description:", DescrEd), DescrEd);
  form->addRow(NewCaption("AliasLbl", "Mirror &alias:", AliasEd), AliasEd);
  form->addRow(NewCaption("URLLbl", "Mirror &URL:", URLEd), URLEd);
  form->addRow(NewCaption("RootLbl", "For &root:", RootBox), RootBox);
  form->addRow(NewCaption("CharsetLbl", "&Charset:", CharsetBox), CharsetBox);
  form->addRow(AddCharsetChk);
  form->addRow(ConvertChk);
  form->addRow(NewNamed<QLabel>("FtpLbl", "FTP settings:"), FtpBtn);
  layout->addLayout(form);
  const TDialogButtons buttons = AddDialogButtons(this, layout);
  connect(buttons.Ok, &QPushButton::clicked, this, &TMirrorForm::OkBtnClick);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(670); });
  connect(FtpBtn, &QPushButton::clicked, this, &TMirrorForm::FtpBtnClick);
  if (FMirror) {
    FFtpInfo = FMirror->FTP;
    ShowMirror();
  }
}

void TMirrorForm::ShowMirror() {
  HeadLbl->setText(wintext::ToQt(FMirror->RootAlias));
  DescrEd->setText(wintext::ToQt(FMirror->RootDescr));
  URLEd->setText(wintext::ToQt(FMirror->RootURL));
  AliasEd->setText(wintext::ToQt(FMirror->RootAlias));
  SelectCharset(CharsetBox, FMirror->Decoration.CodePageName);
  ConvertChk->setChecked(FMirror->Decoration.ConvertOnFtp);
  // Only 2 ticks the box, the value StoreInto writes for a ticked one; an unticked box is stored
  // as 0.
  AddCharsetChk->setChecked(FMirror->Decoration.AddCharset == 2);
  // When the mirrored root is not found the box keeps no selection, and OK then demands a root.
  // The entry is looked up by alias, so this relies on the list showing aliases as its texts.
  if (const TProjectRoot* mirrored = FProject.GetRoot(FMirror->MirroredRootId))
    RootBox->setCurrentIndex(RootBox->findText(wintext::ToQt(mirrored->RootAlias)));
}

void TMirrorForm::PresetFor(const TProjectRoot& root) {
  for (int i = 0; i < RootBox->count(); ++i)
    if (RootBox->itemData(i).value<void*>() == &root) RootBox->setCurrentIndex(i);
  // For a root called "Main" the proposal reads "Зеркало для Main". Whether it is free is checked
  // in OkBtnClick.
  AliasEd->setText(
      wintext::ToQt("Зеркало "_w + wintext::LowerCase("Для"_w) + " " + root.RootAlias));
}

void TMirrorForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TMirrorForm::FtpBtnClick() { EditFtpSettings(FFtpInfo); }

// The comparison has to come before the assignments, while mirror still holds its old root and
// server. Changing the server folder from "/www" to "/new" clears both records; a new alias, login
// or port alone keeps them.
void TMirrorForm::StoreInto(TProjectRoot& mirror, const TProjectRoot& mirrored) const {
  // What went to another root's files or to another server says nothing of this one.
  if (mirror.MirroredRootId != mirrored.RootID || mirror.FTP.FTPServer != FFtpInfo.FTPServer ||
      mirror.FTP.FTPDir != FFtpInfo.FTPDir) {
    mirror.MirrorSent.clear();
    mirror.Unsent.clear();
  }
  mirror.IsMirror = true;
  mirror.RootDescr = Text(DescrEd);
  mirror.RootAlias = Text(AliasEd);
  mirror.RootURL = Text(URLEd);
  mirror.MirroredRootId = mirrored.RootID;
  mirror.Decoration.CodePageName = wintext::FromQt(CharsetBox->currentText());
  mirror.Decoration.CodePage = CharsetToCodePage(mirror.Decoration.CodePageName);
  mirror.Decoration.AddCharset = AddCharsetChk->isChecked() ? 2 : 0;
  mirror.Decoration.ConvertOnFtp = ConvertChk->isChecked();
  mirror.FTP = FFtpInfo;
  mirror.Uploaded = mirrored.Uploaded;
}

void TMirrorForm::OkBtnClick() {
  // With nothing selected the data is an empty variant, which yields a null pointer.
  const auto* mirrored = static_cast<const TProjectRoot*>(RootBox->currentData().value<void*>());
  if (!mirrored) {
    desktop::MessageDlg("Ни один из корней не выбран"_w, desktop::Icon::Error, desktop::mbOK);
    return;
  }
  // FMirror goes along so that the alias of the edited mirror can be told from that of another
  // root; it is null for a new one.
  if (!FProject.IsRootAliasFree(Text(AliasEd), FMirror)) {
    desktop::MessageDlg(kAliasTakenText, desktop::Icon::Error, desktop::mbOK);
    return;
  }
  if (!FMirror) {
    auto mirror = std::make_unique<TProjectRoot>();
    StoreInto(*mirror, *mirrored);
    // The project takes ownership of the finished root, and FMirror keeps a plain pointer to it.
    FMirror = FProject.AddRoot(std::move(mirror), true);
    if (IMainWindow* window = Program().MainWindow)
      window->ProjTree().AddRootNode(FMirror->RootAlias, FMirror, kMirrorImage);
  } else {
    StoreInto(*FMirror, *mirrored);
    // The node is found by id because the alias shown in the tree may just have changed.
    if (Shell())
      if (QTreeWidgetItem* node = Shell()->FindRootNodeById(FMirror->RootID))
        node->setText(0, wintext::ToQt(FMirror->RootAlias));
  }
  FProject.Modified = true;
  accept();
}

int RunMirrorForm(TProjectRoot* mirror, const TProjectRoot* presetRoot) {
  if (!Program().CurrentProject) return desktop::mrCancel;
  TMirrorForm form(mirror);
  if (!mirror && presetRoot) form.PresetFor(*presetRoot);
  return desktop::Get().RunModal(form);
}

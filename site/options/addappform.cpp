/*
 * Builds and runs a small dialog that edits one program entry: title, program, working folder and
 * parameters. The caller puts the values in with SetEntry, runs the dialog and reads them back
 * with Entry; the line edits are the only storage between the two. The browse button fills several
 * fields from one chosen file, and OK checks the program and completes the title before it
 * accepts. Closing with Cancel changes nothing outside the dialog, since the caller's entry is
 * only copied in.
 */
#include "site/options/addappform.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"

TAddAppForm::TAddAppForm(QWidget* parent) : QDialog(parent) {
  setObjectName("AddAppForm");
  setWindowTitle("Tool properties");
  TitleEd = NewNamed<QLineEdit>("TitleEd");
  PathEd = NewNamed<QLineEdit>("PathEd");
  DirEd = NewNamed<QLineEdit>("DirEd");
  ParamEd = NewNamed<QLineEdit>("ParamEd");
  auto* browse = NewNamed<QToolButton>("SpeedButton1");
  browse->setText("...");
  auto* heading = NewNamed<QLabel>("HeadingLabel", "Execution");
  heading->setStyleSheet("background: #303848; color: white; font-weight: bold; padding: 6px");
  auto* program = new QHBoxLayout;
  program->addWidget(PathEd);
  program->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(NewNamed<QLabel>("HintLabel", "Please specify application run parametrs "));
  // The caption takes the edit as its buddy, so the edit must exist before this row is made; Alt+T
  // then moves the focus to it.
  form->addRow(NewCaption("TitleLabel", "&Title:", TitleEd), TitleEd);
  form->addRow(NewCaption("PathLabel", "&Program:", PathEd), program);
  form->addRow(NewCaption("DirLabel", "&Working dir:", DirEd), DirEd);
  form->addRow(NewCaption("ParamLabel", "P&arameters:", ParamEd), ParamEd);
  auto* ok = NewNamed<QPushButton>("OkBtn", "OK");
  auto* cancel = NewNamed<QPushButton>("CancelBtn", "Cancel");
  auto* help = NewNamed<QPushButton>("HelpBtn", "&Help");
  // Enter in one of the line edits therefore presses OK and runs its checks.
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {ok, cancel, help}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TAddAppForm::OkBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(980); });
  connect(browse, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  resize(420, 220);
}

// Path and folder go through SetPathText and come back through PathText, while title and
// parameters are converted as plain text. Each field must use the same pair in both directions.
void TAddAppForm::SetEntry(const TRunWithEntry& entry) {
  TitleEd->setText(wintext::ToQt(entry.Title));
  SetPathText(PathEd, entry.Path);
  SetPathText(DirEd, entry.Folder);
  ParamEd->setText(wintext::ToQt(entry.Params));
}

// The values are passed by position, so their order has to match that of TRunWithEntry.
TRunWithEntry TAddAppForm::Entry() const {
  return {wintext::FromQt(TitleEd->text()), PathText(PathEd), PathText(DirEd),
          wintext::FromQt(ParamEd->text())};
}

namespace {

// The program's name without its extension; a name that is all extension (".runner") whole.
std::string ProgramTitle(const std::string& program) {
  // "C:\Tools\edit.exe" gives "edit". For ".runner" removing the extension leaves nothing, so the
  // name itself is returned and the title is not empty.
  const std::string name = ExtractFileName(program);
  const std::string title = ChangeFileExt(name, "");
  return title.empty() ? name : title;
}

}  // namespace

void TAddAppForm::OkBtnClick() {
  // The lists keep only rows with a program and a title.
  const std::string program = PathText(PathEd);
  // Shows the reason and puts the focus on the program field. Returning its result ends OkBtnClick
  // before accept(), so the dialog stays open with the entered values.
  const auto refuse = [this](const std::string& text) {
    desktop::MessageDlg(text, desktop::Icon::Warning, desktop::mbOK);
    PathEd->setFocus();
  };
  if (program.empty()) return refuse("Укажите программу"_w);
  // A folder runs nothing and names no title.
  if (ExtractFileName(program).empty() || DirectoryExists(program))
    return refuse(files::ShownPathText(program) +
                  " - это папка, а не программа. Укажите программу"_w);
  // Filled in only after the program has passed the checks, so a refused path never leaves its
  // name behind as the title.
  if (TitleEd->text().isEmpty()) TitleEd->setText(wintext::ToQt(ProgramTitle(program)));
  accept();
}

void TAddAppForm::SpeedButton1Click() {
  desktop::FileDialog dialog;
  dialog.Filter = "Программы|*.exe;*.com|Командные файлы|*.bat;*.scr|"_w + AllFilesFilter();
  dialog.FilterIndex = 3;
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  // An empty list means that nothing was chosen; the fields keep their values.
  if (chosen.empty()) return;
  const std::string& file = chosen.front();
  SetPathText(PathEd, file);
  // The working folder is replaced even when one was entered, unlike the title, which is only
  // filled when empty.
  SetPathText(DirEd, ExtractFilePath(file));
  if (TitleEd->text().isEmpty()) TitleEd->setText(wintext::ToQt(ProgramTitle(file)));
}

// The language file is applied at each show and before the base handler, so a language changed
// since the dialog was made is picked up.
void TAddAppForm::showEvent(QShowEvent* event) {
  if (Program().LanguageIni) ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

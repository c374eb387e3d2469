/*
 * Builds the maintenance dialog and runs its pass over the files of the current project.
 * OkBtnClick turns the boxes and radio buttons into the arguments of RunMaintenance, which walks
 * the roots and tests each file that is not open, first its date, then its size, then its
 * presence. RemoveFile takes out a rejected file, and Report sends a finding to the message list
 * instead. A pass that runs to its end closes the dialog, while a cancelled question leaves it up.
 */
#include "site/doctor/doctorform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"
#include "site/common/dialogparts.h"

namespace {

constexpr double kDateSlack = 0.0001;  // a day's fraction: 8.64 seconds

void Report(const std::string& what, const TUnit& unit) {
  if (Shell())
    Shell()->AddMessage(what + files::ShownPathText(unit.FullPath), unit.FullPath, 0, 0, unit.Index,
                        unit.RootIndex);
}

int Confirm(const std::string& text, int buttons) {
  return desktop::MessageDlg(text, desktop::Icon::Question, buttons);
}

}  // namespace

TDoctorForm::TDoctorForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DoctorForm");
  setWindowTitle("Project Maintenance");
  auto* layout = new QVBoxLayout(this);
  auto* correct = NewNamed<QGroupBox>("CorrectGrp", "To correct ");
  auto* correctLayout = new QVBoxLayout(correct);
  BlankChk = NewNamed<QCheckBox>("BlankChk", "Delete &blank files from project");
  MissingChk = NewNamed<QCheckBox>("MissingChk", "Delete &non-existent files from project");
  DateChk = NewNamed<QCheckBox>("DateChk", "Confirm &data modification");
  for (QCheckBox* box : {BlankChk, MissingChk, DateChk}) correctLayout->addWidget(box);
  auto* detect = NewNamed<QGroupBox>("DetectGrp", "On problem detection ");
  auto* detectLayout = new QVBoxLayout(detect);
  AutoRadio = NewNamed<QRadioButton>("AutoRadio", "&To correct automatically");
  PromptRadio = NewNamed<QRadioButton>("PromptRadio", "&Prompt to correct");
  ReportRadio = NewNamed<QRadioButton>("ReportRadio", "&Add a report line to the Messages panel");
  // Adding them to the group box's layout makes the three buttons its children, and Qt lets only
  // one of such siblings be checked. OkBtnClick relies on this when it tests just two of them.
  for (QRadioButton* radio : {AutoRadio, PromptRadio, ReportRadio}) detectLayout->addWidget(radio);
  AutoRadio->setChecked(true);
  layout->addWidget(correct);
  layout->addWidget(detect);
  const TDialogButtons buttons = AddDialogButtons(this, layout);
  connect(buttons.Ok, &QPushButton::clicked, this, &TDoctorForm::OkBtnClick);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(770); });
}

void TDoctorForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TDoctorForm::OkBtnClick() {
  if (!BlankChk->isChecked() && !MissingChk->isChecked() && !DateChk->isChecked()) {
    desktop::MessageDlg("Сначала выберите один из вариантов"_w, desktop::Icon::Error,
                        desktop::mbOK);
    return;
  }
  // Automatic correction is what remains when neither of the other two buttons is checked.
  const int mode = ReportRadio->isChecked() ? 2 : PromptRadio->isChecked() ? 1 : 0;
  if (mode == 2 && Shell()) Shell()->ShowMessageList();
  // False means that a question was cancelled; the dialog then stays open with its choices for
  // another try.
  if (RunMaintenance(BlankChk->isChecked(), MissingChk->isChecked(), mode, DateChk->isChecked()))
    accept();
}

// The file leaves the project only: its caption says "from project", and the disk stays the user's.
bool TDoctorForm::RemoveFile(TUnit& unit, TProjectRoot& root) {
  // Without a shell there is no tree to search, so the node counts as missing and the file stays
  // in the project.
  QTreeWidgetItem* node = Shell() ? Shell()->FindUnitNode(unit.Index, unit.RootIndex) : nullptr;
  if (!node) {
    desktop::MessageDlg("Указанный файл не найден в проекте!"_w, desktop::Icon::Error,
                        desktop::mbOK);
    return false;
  }
  Program().CurrentProject->RemoveUnit(&unit, root);
  return true;
}

bool TDoctorForm::RunMaintenance(bool deleteBlank, bool deleteMissing, int mode, bool checkDates) {
  TProject* project = Program().CurrentProject;
  if (!project) return true;
  int problems = 0;
  bool datesCorrected = false;  // a Cancel later keeps them as changes of the project
  // Asks in mode 1; mode 0 always corrects.
  auto corrects = [&](const std::string& question) {
    return mode == 0 || Confirm(question, desktop::mbYes | desktop::mbNo) == desktop::mrYes;
  };
  for (const auto& rootPtr : project->Roots) {
    TProjectRoot& root = *rootPtr;
    // Removing a file changes root.Units, which would upset a loop running over it, so the pass
    // goes through a copy of the pointers.
    std::vector<TUnit*> units;
    for (const auto& unit : root.Units) units.push_back(unit.get());
    for (TUnit* unit : units) {
      // An open file is left out of the checks altogether and is not counted.
      if (unit->Open) continue;
      const std::string path = unit->FullPath;
      const bool exists = FileExists(path);
      if (checkDates && exists) {
        const TDateTime diskTime = FileModifiedTime(path);
        // Only a disk time later than the stored one is a problem. With 100.0 stored, 100.00005 on
        // disk (about 4 seconds later) passes, while 100.0002 (about 17 seconds later) is counted.
        if (diskTime > unit->DateModified + kDateSlack) {
          ++problems;
          if (mode == 2) {
            Report("Файл изменён: "_w, *unit);
          } else {
            const int answer =
                mode == 0 ? desktop::mrYes
                          : Confirm("Изменить дату файла "_w + files::ShownPathText(path) + "?",
                                    desktop::mbYes | desktop::mbNo | desktop::mbCancel);
            // Cancel is offered by the date question alone and ends the whole pass at once,
            // without the closing message. This return also bypasses the end of the method, so the
            // dates already taken over must mark the project here.
            if (answer == desktop::mrCancel) {
              if (datesCorrected) project->Modified = true;
              return false;
            }
            if (answer == desktop::mrYes) {
              unit->DateModified = diskTime;
              datesCorrected = true;
            }
          }
        }
      }
      bool removed = false;
      // A file whose size cannot be had is not taken for blank.
      const long long size = exists ? FileSizeOf(path) : 0;
      if (deleteBlank && size == 0) {
        ++problems;
        if (mode == 2)
          Report("Пустой файл: "_w, *unit);
        else if (corrects("Удалить из проекта файл "_w + files::ShownPathText(path) + "?"))
          removed = RemoveFile(*unit, root);
      }
      // A missing file has size 0 above and may already have gone as a blank one. The removed flag
      // keeps this step from asking again and from using a unit that has left the project.
      if (deleteMissing && !removed && !exists) {
        ++problems;
        if (mode == 2)
          Report("Файл не существует: "_w, *unit);
        else if (corrects("Удалить из проекта файл "_w + files::ShownPathText(path) + "?"))
          RemoveFile(*unit, root);
      }
    }
  }
  // Mode 2 only lists what it finds and alters no unit, so it leaves the flag as it was.
  if (problems > 0 && mode < 2) project->Modified = true;
  desktop::MessageDlg("Найдено ошибок: "_w + std::to_string(problems) + ".",
                      desktop::Icon::Information, desktop::mbOK);
  return true;
}

int RunDoctorForm() {
  if (!Program().CurrentProject) return desktop::mrCancel;
  TDoctorForm form;
  return desktop::Get().RunModal(form);
}

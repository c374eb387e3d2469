/*
 * Runs the project check on a site of eight files whose faults are known, and compares what it
 * removes, re-dates, asks and reports. RunMaintenance takes the switch for empty files, the one
 * for missing files, the mode and the switch for dates; mode 0 corrects, 1 asks first and 2 only
 * reports. Questions and the closing summary go through testenv::Desktop(), reports through the
 * fake shell's message list. Some tests call RunMaintenance directly, others set the boxes of the
 * dialog and press OK.
 */
#include <QCheckBox>
#include <QRadioButton>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "site/doctor/doctorform.h"
#include "tests/site/newproject_fixture.h"

namespace {

// Dates are counted in days, so a second is one part in 86400.
constexpr double kSecond = 1.0 / 86400;

// One root "www" holding, in order: a sound file, one changed an hour after its stored date,
// one changed 5 seconds after it, three empty files, a missing file and an empty open file.
class DoctorTest : public NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    const std::string folder = testenv::FreshDir("doctor");
    project = std::make_unique<TProject>("Site", "", folder + "site.bpj", "", true);
    project->SetRootDir(folder);
    Program().CurrentProject = project.get();
    auto made = std::make_unique<TProjectRoot>();
    made->RootAlias = "www";
    made->RootDir = "www";
    root = project->AddRoot(std::move(made), true);
    ForceDirectories(root->FullFolder);
    window.tree.Clear();
    rootNode = window.tree.AddRootNode("www", root, 0);
    // The tests address these files by position: 1 is the changed one, 3 to 5 are the empty ones,
    // 6 is missing and 7 is open. New files therefore belong at the end.
    Add("sound.htm", "<p>", 0);
    Add("changed.htm", "<p>", 3600 * kSecond);
    Add("near.htm", "<p>", 5 * kSecond);
    for (const char* name : {"blank1.htm", "blank2.htm", "blank3.htm"}) Add(name, "", 0);
    Add("missing.htm", nullptr, 0);
    Add("open.htm", "", 0).Open = true;
    // Lowered after the files are added, so that a raised flag later can only come from the check
    // itself.
    project->Modified = false;
  }
  void TearDown() override {
    project.reset();
    NewProjectTest::TearDown();
  }
  // bytes nullptr: no file on disk. The disk time is the stored date + later.
  TUnit& Add(const std::string& name, const char* bytes, double later) {
    auto unit = std::make_unique<TUnit>();
    unit->Name = name;
    unit->FullPath = IncludeTrailingBackslash(root->FullFolder) + name;
    unit->RootIndex = root->RootID;
    unit->Index = root->NumUnits();
    // A day back, so that a disk time an hour later is still in the past.
    unit->DateModified = Now() - 1;
    if (bytes) {
      EXPECT_TRUE(WriteFileBytes(unit->FullPath, bytes));
      // Must follow the write, which sets the file's time to the present.
      EXPECT_TRUE(SetFileAge(unit->FullPath, unit->DateModified + later));
    }
    TUnit* added = project->AddUnit(std::move(unit), *root);
    window.tree.AddUnitNode(rootNode, name, added, 3);
    // The project owns the unit; the reference lets a test change it after it has been added.
    return *added;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& unit : root->Units) names.push_back(unit->Name);
    return names;
  }

  std::unique_ptr<TProject> project;
  TProjectRoot* root = nullptr;
  IProjectTree::Node rootNode = nullptr;
};

TEST_F(DoctorTest, ChecksAndModes) {
  using V = std::vector<std::string>;
  const V all = {"sound.htm",  "changed.htm", "near.htm",    "blank1.htm",
                 "blank2.htm", "blank3.htm",  "missing.htm", "open.htm"};
  struct Case {
    const char* title;
    int mode;
    std::deque<int> answers;
    int count;
    V remaining;
    V messages;
  };
  const int Y = desktop::mrYes, N = desktop::mrNo;
  // The missing file also counts as empty. Correcting removes it at the empty check, so it counts
  // once: 1 date + 3 empty + 1 missing = 5. When asking or reporting it is met by both checks,
  // which gives 6; refused questions count too. Five seconds of difference is no fault, and the
  // open file is left alone although it is empty.
  const Case cases[] = {
      {"corrected", 0, {}, 5, {"sound.htm", "changed.htm", "near.htm", "open.htm"}, {}},
      // In order: the date, blank1..3, then the missing file's blank and missing questions.
      {"prompted",
       1,
       {Y, Y, N, Y, N, Y},
       6,
       {"sound.htm", "changed.htm", "near.htm", "blank2.htm", "open.htm"},
       {}},
      {"reported",
       2,
       {},
       6,
       all,
       {"Файл изменён: "_w, "Пустой файл: "_w, "Пустой файл: "_w, "Пустой файл: "_w,
        "Пустой файл: "_w, "Файл не существует: "_w}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A case may remove files or change dates, so each one starts from a newly built site.
    TearDown();
    SetUp();
    const TDateTime changedOnDisk = FileModifiedTime(root->Units[1]->FullPath);
    const TDateTime storedDate = root->Units[1]->DateModified;
    // Copied beforehand, because the unit may be gone after the run while its file must still be
    // there.
    const std::string blank2 = root->Units[4]->FullPath;
    testenv::Desktop().answers = c.answers;
    TDoctorForm form;
    EXPECT_TRUE(form.RunMaintenance(true, true, c.mode, true));
    EXPECT_EQ(Names(), c.remaining);
    EXPECT_EQ(testenv::Desktop().shown.back().text,
              "Найдено ошибок: "_w + std::to_string(c.count) + ".");
    EXPECT_EQ(project->Modified, c.mode != 2);
    EXPECT_EQ(root->Units[1]->DateModified, c.mode == 2 ? storedDate : changedOnDisk);
    EXPECT_TRUE(FileExists(blank2));
    V messages;
    // Keeps the text up to the first colon and the space after it, which is the kind of message
    // without the path.
    for (const std::string& text : shell.messages)
      messages.push_back(text.substr(0, text.find(':') + 2));
    EXPECT_EQ(messages, c.messages);
  }
}

// The summary reads right for any count: "Найдено ошибок: 6.", not "6 ошибок найдено.".
TEST_F(DoctorTest, WorkingDaySummaryCountsTheProblems) {
  TDoctorForm form;
  EXPECT_TRUE(form.RunMaintenance(true, true, 2, true));
  // Reporting writes one line for each problem, so the number of lines must equal the count in the
  // summary.
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Найдено ошибок: "_w + std::to_string(shell.messages.size()) + ".");
}

// Each prompt is a question naming the file and what is done to it; the report lines are Russian.
TEST_F(DoctorTest, WorkingDayPromptsAskAndReportsAreRussian) {
  auto shown = [](const TUnit& unit) { return files::ShownPathText(unit.FullPath); };
  const auto& units = root->Units;
  // Six refusals leave the site as it was, so the reporting pass below finds the same six
  // problems.
  testenv::Desktop().answers = std::deque<int>(6, desktop::mrNo);
  TDoctorForm form;
  EXPECT_TRUE(form.RunMaintenance(true, true, 1, true));
  std::vector<std::string> questions;
  for (const auto& message : testenv::Desktop().shown) questions.push_back(message.text);
  questions.pop_back();  // the summary
  const std::string remove = "Удалить из проекта файл "_w;
  // Unit 6 is asked about twice, first as an empty file and then as a missing one.
  EXPECT_EQ(questions,
            (std::vector<std::string>{
                "Изменить дату файла "_w + shown(*units[1]) + "?", remove + shown(*units[3]) + "?",
                remove + shown(*units[4]) + "?", remove + shown(*units[5]) + "?",
                remove + shown(*units[6]) + "?", remove + shown(*units[6]) + "?"}));

  EXPECT_TRUE(form.RunMaintenance(true, true, 2, true));
  ASSERT_EQ(shell.messages.size(), 6u);
  EXPECT_EQ(shell.messages[0], "Файл изменён: "_w + shown(*units[1]));
  EXPECT_EQ(shell.messages[1], "Пустой файл: "_w + shown(*units[3]));
  EXPECT_EQ(shell.messages[5], "Файл не существует: "_w + shown(*units[6]));
}

TEST_F(DoctorTest, CancelInADateQuestionEndsThePassWithoutSummary) {
  testenv::Desktop().answers = {desktop::mrCancel};
  TDoctorForm form;
  EXPECT_FALSE(form.RunMaintenance(true, true, 1, true));
  // The one message is the question itself; a summary would have made it two.
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(root->NumUnits(), 8);
  EXPECT_FALSE(project->Modified);
}

TEST_F(DoctorTest, MissingFileDatesAreNotCheckedAndSizelessFilesStay) {
  TDoctorForm form;
  // Only dates are checked. Of the files that exist, only changed.htm is far enough off to count,
  // and the empty ones stay.
  EXPECT_TRUE(form.RunMaintenance(false, false, 0, true));
  EXPECT_LT(root->Units[6]->DateModified, Now());  // the missing file keeps its date
  EXPECT_EQ(testenv::Desktop().shown.back().text, "Найдено ошибок: 1."_w);
}

TEST_F(DoctorTest, OkNeedsACheckAndRunsTheChosenMode) {
  TDoctorForm form;
  // With no box ticked, OK only shows a hint and runs nothing, so the message list stays closed.
  form.OkBtnClick();
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            std::string("Сначала выберите один из вариантов"));
  EXPECT_EQ(shell.messageListShown, 0);
  form.BlankChk->setChecked(true);
  form.ReportRadio->setChecked(true);
  form.OkBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(shell.messageListShown, 1);
  // The three empty files and the missing one, which counts as empty here too.
  EXPECT_EQ(shell.messages.size(), 4u);
  EXPECT_EQ(root->NumUnits(), 8);
}

// A blank file leaves the project and stays on disk, inside the root's folder or outside it
// (added from elsewhere without a copy, or reached through "..").
class OwnedOnlyDoctor : public DoctorTest {};

TEST_F(OwnedOnlyDoctor, BlankFilesOutsideTheRootLeaveTheProjectButStay) {
  const std::string elsewhere = testenv::FreshDir("owned-doctor-elsewhere") + "blank.htm";
  ASSERT_TRUE(WriteFileBytes(elsewhere, ""));
  Add("..\\climbed.htm", "", 0);
  // No file is made in the root; the unit is then pointed at the empty one elsewhere.
  TUnit& added = Add("blank.htm", nullptr, 0);
  added.FullPath = elsewhere;
  const std::string climbed = IncludeTrailingBackslash(root->FullFolder) + "..\\climbed.htm";
  TDoctorForm form;
  // Only the check for empty files is on, yet missing.htm goes as well, because it counts as
  // empty.
  EXPECT_TRUE(form.RunMaintenance(true, false, 0, false));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"sound.htm", "changed.htm", "near.htm", "open.htm"}));
  EXPECT_TRUE(FileExists(IncludeTrailingBackslash(root->FullFolder) + "blank1.htm"));
  EXPECT_TRUE(FileExists(elsewhere));
  EXPECT_TRUE(FileExists(climbed));
}

using WorkingDayDoctor = DoctorTest;
using KeptDoctor = DoctorTest;

// Automatic and prompted removal of empty files, through the dialog: the project loses them, the
// disk keeps them.
TEST_F(WorkingDayDoctor, EmptyFilesLeaveTheProjectNotTheDisk) {
  for (const bool prompted : {false, true}) {
    SCOPED_TRACE(prompted ? "prompted" : "automatic");
    TearDown();
    SetUp();
    std::vector<std::string> blanks;
    // The paths are saved now, as the units are gone from the project after the run.
    for (int i = 3; i <= 5; ++i) blanks.push_back(root->Units[static_cast<size_t>(i)]->FullPath);
    // The missing file counts as empty too.
    if (prompted)
      testenv::Desktop().answers = {desktop::mrYes, desktop::mrYes, desktop::mrYes, desktop::mrYes};
    TDoctorForm form;
    form.BlankChk->setChecked(true);
    (prompted ? form.PromptRadio : form.AutoRadio)->setChecked(true);
    form.OkBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Eight files less the three empty ones and the missing one; the open one stays.
    EXPECT_EQ(root->NumUnits(), 4);
    for (const std::string& blank : blanks) EXPECT_TRUE(FileExists(blank)) << blank;
  }
}

// "Да" to one date, then "Отмена" to a later one: the first correction is a change of the project.
TEST_F(KeptDoctor, ADateCorrectedBeforeACancelIsAChange) {
  // A second file with a wrong date, so that there is a later question to cancel after the first
  // was answered with yes.
  Add("later.htm", "<p>", 3600 * kSecond);
  project->Modified = false;
  const TDateTime changedOnDisk = FileModifiedTime(root->Units[1]->FullPath);
  testenv::Desktop().answers = {desktop::mrYes, desktop::mrCancel};
  TDoctorForm form;
  form.DateChk->setChecked(true);
  form.PromptRadio->setChecked(true);
  form.OkBtnClick();
  // The cancelled pass does not accept the dialog, yet the date corrected before it is kept.
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(root->Units[1]->DateModified, changedOnDisk);
  EXPECT_TRUE(project->Modified);
}

}  // namespace

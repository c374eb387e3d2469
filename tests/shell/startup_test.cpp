// The start timer: command-line arguments, the user's start action, the tip of the day; the
// corrupt-free start on a new machine and the exit with every setting kept.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include "controls/versioninfo.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/about/aboutbox.h"
#include "shell/startwin/startlaunchers.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Runs whole starts of the main window and checks what each one opened, showed or reported. Stored
// settings are prepared by a run of their own: Configure starts the window, changes the live
// settings and closes it, and the start under test then reads what that close stored. Launchers(),
// Program() and the test desktop are shared by both runs, so launchers are registered after
// Configure, which empties them. Two tests build the form by hand instead of calling Start(), stop
// its timer and call the tick themselves, to fix its place relative to the first paint.
class StartupTest : public ShellTest {
 protected:
  // One run that changes the stored settings, as the options dialog would.
  void Configure(const std::function<void(TCurrentUser&, TSysUser&)>& change) {
    // With no launchers this run opens no start windows. It also drops the recorders of a previous
    // case, which refer to that case's calls vector.
    Launchers().clear();
    auto form = Start();
    change(*Program().CurrentUser, *Program().SysUser);
    DropPages(*form);
    ASSERT_TRUE(Close(form));
    // What this run left on the test desktop must not count in the checks of the start that
    // follows.
    testenv::Desktop().Clear();
  }
  // Launchers that record their calls.
  void RecordLaunchers(std::vector<std::string>& calls, int welcomeResult) {
    // The lambdas keep a reference to calls, so the vector has to outlive the start. The name is
    // captured by value, as the loop variable changes.
    for (const char* name : {"ProjectWizard", "FileWizard", "Tips", "TipsAside"})
      Launchers()[name] = [&calls, name](const TLaunchPlace&) {
        calls.push_back(name);
        return 0;
      };
    // The start acts on the welcome window's result, so the test chooses it; the other recorders
    // answer 0.
    Launchers()["Welcome"] = [&calls, welcomeResult](const TLaunchPlace&) {
      calls.push_back("Welcome");
      return welcomeResult;
    };
  }
};

TEST_F(StartupTest, StartActionsByTheUsersChoice) {
  const FixtureSite site = MakeFixtureSite("startup-actions");
  const std::string recentFile = site.page;
  struct Case {
    const char* name;
    int doOnStart;
    bool recent;   // the recent lists hold the project and a file
    bool welcome;  // the welcome window exists and answers welcomeResult
    // A result of the welcome window: 1 is its Cancel button, and an item gives its row * 10 + 20,
    // so 40 is row 2, the last project.
    int welcomeResult;
    std::vector<std::string> calls;
    int pages;
    bool projectOpen;
    int fileDialogs;
  };
  // A welcome window that is missing or cancelled leaves one page open, while a last project that
  // does not exist leaves none.
  const Case cases[] = {
      {"nothing", saMainScreen, true, false, 0, {}, 0, false, 0},
      {"welcome missing", saWelcome, false, false, 0, {}, 1, false, 0},
      {"welcome cancelled", saWelcome, false, true, 1, {"Welcome"}, 1, false, 0},
      {"welcome last project", saWelcome, true, true, 40, {"Welcome"}, 0, true, 0},
      {"project wizard", saNewProject, false, true, 0, {"ProjectWizard"}, 0, false, 0},
      {"file wizard", saNewFile, false, true, 0, {"FileWizard"}, 0, false, 0},
      {"last project, none", saLastProject, false, false, 0, {}, 0, false, 0},
      {"last project", saLastProject, true, false, 0, {}, 0, true, 0},
      {"last file", saLastFile, true, false, 0, {}, 1, false, 0},
      {"open project dialog", saOpenProject, false, false, 0, {}, 0, false, 1},
      {"open dialog", saOpenFile, false, false, 0, {}, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSettings();
    Configure([&](TCurrentUser& user, TSysUser& sysUser) {
      user.DoOnStart = c.doOnStart;
      // Mode 2 shows no tip, so calls holds nothing but the start action's own launchers.
      sysUser.TODMode = 2;
      sysUser.RecentProjects.clear();
      sysUser.RecentFiles.clear();
      if (c.recent) {
        // Both paths go through AddRecentFile, the project last. The "last file" case still
        // expects the page and no open project, so the project must not count as the last file.
        sysUser.AddRecentFile(recentFile);
        sysUser.AddRecentFile(site.project);
      }
    });
    std::vector<std::string> calls;
    // Without this the launchers stay empty, as Configure left them; that is how "welcome missing"
    // comes about.
    if (c.welcome) RecordLaunchers(calls, c.welcomeResult);
    auto form = Start();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(form->PageCount(), c.pages);
    EXPECT_EQ(Program().CurrentProject != nullptr, c.projectOpen);
    EXPECT_EQ(static_cast<int>(testenv::Desktop().fileDialogs.size()), c.fileDialogs);
    EXPECT_TRUE(testenv::Desktop().shown.empty());
    DropPages(*form);
    ASSERT_TRUE(Close(form));
  }
}

TEST_F(StartupTest, ArgumentsOpenInOrderAndTheTipFollowsTheMode) {
  const TDateTime today = EncodeDate(2024, 5, 17) + EncodeTime(10, 0, 0, 0);
  // The tip depends on the current date, so the clock stands still at 10:00 for both the stored
  // date and the start.
  SetClockForTesting([today] { return today; });
  const FixtureSite site = MakeFixtureSite("startup-args");
  struct Case {
    int todMode;
    TDateTime todDate;
    bool tips;
  };
  // Mode 0 shows a tip even if the last one was just now, and mode 2 shows none even after ten
  // days. Mode 1 goes by the calendar day: today - 0.3 is 7.2 hours earlier, 2:48 of the same day,
  // so no tip; today - 1 is yesterday, so there is one.
  const Case cases[] = {
      {0, today, true}, {1, today - 0.3, false}, {1, today - 1, true}, {2, today - 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.todMode);
    ForgetSettings();
    Configure([&](TCurrentUser&, TSysUser& sysUser) {
      sysUser.TODMode = c.todMode;
      sysUser.TODDate = c.todDate;
    });
    std::vector<std::string> calls;
    RecordLaunchers(calls, 70);
    auto form = Start({site.project, site.page});
    // Welcome is recorded too, so equality also shows that a start with arguments does not open
    // it.
    EXPECT_EQ(calls, c.tips ? std::vector<std::string>{"TipsAside"} : std::vector<std::string>{});
    ASSERT_NE(Program().CurrentProject, nullptr);
    ASSERT_EQ(form->PageCount(), 1);
    EXPECT_EQ(form->PageEditor(0)->FileName(), site.page);
    // A file of the project is the project's page, whatever road opened it.
    const TUnit* unit = Program().CurrentProject->GetUnit(form->PageEditor(0)->FRootIndex,
                                                          form->PageEditor(0)->FUnitIndex);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->FullPath, site.page);
    DropPages(*form);
    ASSERT_TRUE(Close(form));
  }
}

// Notes the first paint of the window it watches.
class PaintSeen : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    // Stays true after the first paint. A filter runs before the window handles the event, so the
    // paint itself is not finished yet when this turns true.
    seen = seen || event->type() == QEvent::Paint;
    return false;
  }
  bool seen = false;
};

// The welcome and tips windows that are children of the main window.
std::vector<QPointer<QDialog>> StartDialogs(const TMainForm& form) {
  // QPointer turns null when its dialog is deleted, so a list taken before the tick does not
  // dangle after it.
  std::vector<QPointer<QDialog>> dialogs;
  for (QDialog* dialog : form.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
    if (dialog->objectName() == "WelcomeForm" || dialog->objectName() == "TipForm")
      dialogs.emplace_back(dialog);
  return dialogs;
}

// The windows the start timer's tick shows are built once the window painted, while the timer
// waits: the tick shows those very windows and releases them.
TEST_F(StartupTest, StartWindowsAreBuiltWhileTheTimerWaits) {
  struct Case {
    int doOnStart;
    int todMode;
    std::vector<QString> built;
  };
  const Case cases[] = {{saWelcome, 0, {"WelcomeForm", "TipForm"}},
                        {saWelcome, 2, {"WelcomeForm"}},
                        {saMainScreen, 0, {"TipForm"}},
                        {saMainScreen, 2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.doOnStart << " " << c.todMode);
    ForgetSettings();
    Configure([&](TCurrentUser& user, TSysUser& sysUser) {
      user.DoOnStart = c.doOnStart;
      sysUser.TODMode = c.todMode;
    });
    // Comes after Configure, which clears the launchers.
    RegisterStartWindows();
    std::vector<QDialog*> shown;
    // One answer for each window expected: it notes which dialog was run and cancels it.
    for (std::size_t i = 0; i < c.built.size(); ++i)
      testenv::Desktop().modalAnswers.push_back([&shown](QDialog& dialog) {
        shown.push_back(&dialog);
        return desktop::mrCancel;
      });
    auto form = std::make_unique<TMainForm>(std::vector<std::string>{});
    PaintSeen paint;
    form->installEventFilter(&paint);
    form->show();
    form->Life().StopTimer();  // the tick is run below, once the window painted
    const auto built = [&form] { return StartDialogs(*form); };
    // With no windows expected the size condition holds at once and the wait ends on the paint
    // alone. A window too many is caught by the exact count below, after the posted events have
    // run.
    ASSERT_TRUE(testenv::WaitFor([&] { return paint.seen && built().size() >= c.built.size(); }));
    QCoreApplication::processEvents();  // what was posted after the paint
    const std::vector<QPointer<QDialog>> found = built();
    ASSERT_EQ(found.size(), c.built.size());
    std::vector<QDialog*> ahead;
    for (const QPointer<QDialog>& dialog : found) {
      // ahead grows by one each round, so its size is the index of the current dialog: 0 for the
      // first name in built, 1 for the second.
      EXPECT_EQ(dialog->objectName(), c.built[ahead.size()]);
      // The native window exists already although the dialog is still hidden.
      EXPECT_TRUE(dialog->testAttribute(Qt::WA_WState_Created));
      EXPECT_FALSE(dialog->isVisible());
      ahead.push_back(dialog.data());
    }
    form->Life().Timer1Timer();
    // Compares addresses and order: the tick ran the dialogs built ahead, not new ones. The
    // pointers are not followed, as the dialogs are gone by now.
    EXPECT_EQ(shown, ahead);
    EXPECT_TRUE(built().empty());
    DropPages(*form);
    ASSERT_TRUE(Close(form));
  }
}

// A window first painted while the tick's welcome window is open builds nothing that would
// outlive the start.
TEST_F(StartupTest, FirstPaintDuringTheTickLeavesNoStartWindowBehind) {
  Configure([](TCurrentUser& user, TSysUser& sysUser) {
    user.DoOnStart = saWelcome;
    sysUser.TODMode = 0;
  });
  RegisterStartWindows();
  auto form = std::make_unique<TMainForm>(std::vector<std::string>{});
  PaintSeen paint;
  form->installEventFilter(&paint);
  form->show();
  // Unlike the test above, nothing waits for the paint here, so it is left to the welcome window's
  // modal run.
  form->Life().StopTimer();
  int modalRuns = 0;
  // Two answers, as mode 0 brings the tip after the welcome window.
  for (int i = 0; i < 2; ++i)
    testenv::Desktop().modalAnswers.push_back([&](QDialog&) {
      // The first paint and what it posted, within the welcome window's modal run.
      if (modalRuns++ == 0) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_TRUE(testenv::WaitFor([&paint] { return paint.seen; }));
        QCoreApplication::processEvents();
      }
      return desktop::mrCancel;
    });
  form->Life().Timer1Timer();
  EXPECT_EQ(modalRuns, 2);
  EXPECT_TRUE(StartDialogs(*form).empty());
  DropPages(*form);
  ASSERT_TRUE(Close(form));
}

TEST_F(StartupTest, FirstRunTakesOverTheEarlierVersionsLastFileAndProject) {
  TRegistry earlier(RegRoot::LocalMachine);
  // The values must be in the registry before Start(), which takes them over; true creates the
  // key.
  ASSERT_TRUE(earlier.OpenKey("\\SOFTWARE\\QVN\\BPX\\User", true));
  earlier.WriteString("lof1", "C:\\Old\\page.html");
  earlier.WriteString("lop1", "C:\\Old\\site.bpj");
  auto form = Start();
  EXPECT_TRUE(Program().FirstRun);
  EXPECT_EQ(Program().SysUser->RecentFiles, std::vector<std::string>{"C:\\Old\\page.html"});
  EXPECT_EQ(Program().SysUser->RecentProjects, std::vector<std::string>{"C:\\Old\\site.bpj"});
  EXPECT_EQ(form->Bars().ListOf("RescentProjectItems")->Items().size(), 1u);
  EXPECT_TRUE(Close(form));
}

// One version everywhere: the build's, in the title and in the about box.
TEST_F(StartupTest, TitleAndAboutBoxShowTheBuildsVersion) {
  auto form = Start();
  // The same version in two forms: the title writes the last number as PL4, the about box as .4.
  EXPECT_EQ(form->windowTitle().toStdString(), "Quorvane Loomery 4.3 PL4");
  EXPECT_EQ(AboutVersionLabel(TVersionInfoResource()), "Brindlepress 4.3.4");
  EXPECT_TRUE(Close(form));
}

TEST_F(StartupTest, MissingArgumentIsReportedAndTheWindowStays) {
  // The folder is created and only the file in it is missing.
  const std::string gone = testenv::FreshDir("startup-missing") + "gone.html";
  auto form = Start({gone});
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Файл не найден: "_w + files::ShownPathText(gone));
  EXPECT_EQ(form->PageCount(), 0);
  EXPECT_TRUE(Close(form));
}

// Arguments that open nothing say what they are: a folder is no file, and a project whose
// folders are gone opens with their names, as no file of theirs will open.
TEST_F(StartupTest, SaidRightAFolderOrAProjectWithoutItsFolders) {
  // The folder is passed without its trailing backslash, and the message is expected to show it
  // that way.
  const std::string folder = ExcludeTrailingBackslash(testenv::FreshDir("startup-folder"));
  auto form = Start({folder});
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Это папка, а не файл: "_w +
                                                  files::ShownPathText(folder) +
                                                  ". Откройте страницу или файл проекта (.bpj)."_w);
  EXPECT_EQ(form->PageCount(), 0);
  ASSERT_TRUE(Close(form));

  const FixtureSite site = MakeFixtureSite("startup-moved");
  // Renamed after the project was written, so the project still names the old folder.
  ASSERT_TRUE(RenameFile(site.dir + "www", site.dir + "www-moved"));
  // Removes the message about the folder argument, so that the count below is of this start alone.
  testenv::Desktop().Clear();
  form = Start({site.project});
  ASSERT_NE(Program().CurrentProject, nullptr);
  // Taken from the opened project, so the message is compared with the very path the project looks
  // for.
  const std::string www = Program().CurrentProject->Roots.at(0)->FullFolder;
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Warning);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Папка проекта не найдена:"_w + "\n" + files::ShownPathText(www) + "\n" +
                "Файлы проекта в ней не откроются, пока она не появится на диске."_w);
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(StartupTest, CloseQuestionCancelKeepsTheWindowAndItsPages) {
  auto form = Start();
  // Typed text is what makes the close ask its question.
  form->ActiveEditor()->SetSelText("typed");
  form->Pages().NewEditorPage();
  testenv::Desktop().answers = {desktop::mrCancel};
  EXPECT_FALSE(Close(form));
  // A refused close leaves the form in place, so the test can go on using it.
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->PageCount(), 2);
  // The single queued answer is used up; without the pages the second close has nothing to ask
  // about.
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest

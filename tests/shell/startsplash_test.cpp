// The splash over the start: the start timer keeps it for ten ticks, closes it, and only then
// opens the arguments or runs the start action and the tips; a main window closed before that
// takes the splash with it, and a modal window opening meanwhile hides it.
#include <QDialog>
#include <QPointer>

#include "platform/desktop/desktop.h"
#include "shell/startwin/splash.h"
#include "shell/startwin/startlaunchers.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

class FeltSpeed : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterStartWindows();
  }
  void TearDown() override {
    ReleaseSplash();
    ShellTest::TearDown();
  }
  // As the program entry shows it.
  static void ShowSplash() {
    SplashWindow() = new TdlgSplash;
    SplashWindow()->show();
  }
  // A main window shown with its start timer held: the test gives the ticks.
  static std::unique_ptr<TMainForm> ShowHeld(const std::vector<std::string>& arguments) {
    auto form = std::make_unique<TMainForm>(arguments);
    form->resize(900, 600);
    form->show();
    form->Life().StopTimer();
    return form;
  }
};

// Fresh settings: the welcome window, then the tips; with an argument, the page, then the tips
// beside it.
TEST_F(FeltSpeed, TheSplashClosesAtTheTenthTickBeforeTheStartOpensAnything) {
  const FixtureSite site = MakeFixtureSite("splash-ticks");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> windows;  // shown modally
    bool tipsAside;
    int pages;
  };
  const Case cases[] = {{"start action", {}, {"WelcomeForm", "TipForm"}, false, 1},
                        {"argument", {site.page}, {}, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSettings();
    ShowSplash();
    // Each start window as it opens, and whether the splash was still there.
    std::vector<std::string> opened;
    for (std::size_t i = 0; i < c.windows.size(); ++i)
      testenv::Desktop().modalAnswers.push_back([&opened](QDialog& dialog) {
        opened.push_back(dialog.objectName().toStdString() + (SplashWindow() ? " (splash)" : ""));
        return desktop::mrCancel;
      });
    auto form = ShowHeld(c.arguments);
    for (int tick = 1; tick < 10; ++tick) {
      form->Life().Timer1Timer();
      ASSERT_FALSE(SplashWindow().isNull()) << tick;
      EXPECT_TRUE(SplashWindow()->isVisible());
      EXPECT_TRUE(opened.empty());
      EXPECT_EQ(form->PageCount(), 0);
      EXPECT_FALSE(form->Life().StartDone());
    }
    form->Life().Timer1Timer();
    EXPECT_TRUE(SplashWindow().isNull());
    EXPECT_EQ(opened, c.windows);
    const auto* aside = form->findChild<QWidget*>("TipForm");
    EXPECT_EQ(aside && aside->isVisible(), c.tipsAside);
    EXPECT_EQ(form->PageCount(), c.pages);
    EXPECT_TRUE(form->Life().StartDone());
    DropPages(*form);
    ASSERT_TRUE(Close(form));
  }
}

// Nothing would close it after the window: it would stay on the screen and keep the program.
TEST_F(FeltSpeed, AWindowClosedBeforeTheTenthTickTakesTheSplash) {
  ShowSplash();
  auto form = ShowHeld({});
  for (int tick = 1; tick < 4; ++tick) form->Life().Timer1Timer();
  ASSERT_FALSE(SplashWindow().isNull());
  ASSERT_TRUE(Close(form));
  EXPECT_TRUE(SplashWindow().isNull());
}

// A question or a login asked before the tenth tick would open under it, with the start waiting
// for the answer.
TEST_F(FeltSpeed, AModalWindowOpeningHidesTheSplash) {
  ShowSplash();
  QWidget plain;
  plain.show();
  EXPECT_TRUE(SplashWindow()->isVisible());
  QDialog question;
  question.open();
  EXPECT_FALSE(SplashWindow()->isVisible());
  EXPECT_FALSE(SplashWindow().isNull());  // released by the start timer
}

}  // namespace
}  // namespace shelltest

/*
 * Evaluates the script's dollar variables and compares each with the state it is drawn from: the
 * clock, the parser's own path fields, an installed user source, the program-wide current user and
 * main window, or the clipboard. The tests share the fixture's parser, mostly through Eval, which
 * turns the result into text; those that need the value's type or a preset result call Evaluate
 * themselves. Clock, user source and main window are global, so SetUp pins the first and TearDown
 * resets all three. A test has to put its state in place before the evaluation that reads it.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <string>

#include "platform/files/files.h"
#include "platform/time/datetime.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/script/scriptparser.h"
#include "project/script/scriptuser.h"
#include "project/settings/currentuser.h"
#include "project/text/localeformats.h"
#include "project/text/textroutines.h"
#include "tests/support/fake_main_window.h"
#include "tests/support/test_env.h"

namespace {

class ScriptVariablesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Day, month and hour have one digit on purpose: the date is padded to "05.03.2024", the
    // time's hour is not and gives "7:08:09".
    SetClockForTesting([] { return EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9); });
  }
  void TearDown() override {
    SetClockForTesting({});
    SetScriptUserSource({});
    // A test may have pointed this at a window on its own stack, which is gone by now.
    Program().MainWindow = nullptr;
  }
  std::string Eval(const std::string& line) {
    TScriptValue result;
    script.Evaluate(line, result);
    return result.ToText();
  }
  parser script;
};

TEST_F(ScriptVariablesTest, FixedTexts) {
  EXPECT_EQ(Eval("$newstr"), "\n");
  EXPECT_EQ(Eval("$tab"), "    ");
  EXPECT_EQ(Eval("$dq"), "\"");
  EXPECT_EQ(Eval("\"a\" + $dq + $tab"), "a\"    ");
}

TEST_F(ScriptVariablesTest, DatesComeFromTheClock) {
  EXPECT_EQ(Eval("$today"), "05.03.2024");
  EXPECT_EQ(Eval("$today"), LocaleDateText(Now()));
  EXPECT_EQ(Eval("$nowtime"), "7:08:09");
  EXPECT_EQ(Eval("$nowtime"), LocaleTimeText(Now()));
  EXPECT_EQ(Eval("$webdatetime"), WebDateTime(Now()));
}

TEST_F(ScriptVariablesTest, NameInAnotherCaseIsADollarWordWithoutValue) {
  // Starts as a number, so the check below proves that Evaluate clears the result and does not
  // just leave it alone.
  TScriptValue result = 1.0;
  script.Evaluate("$TODAY", result);
  EXPECT_TRUE(result.IsUnassigned());
}

TEST_F(ScriptVariablesTest, RandomNumbersHaveTheirDigits) {
  for (int i = 0; i < 50; ++i) {
    TScriptValue value;
    script.Evaluate("$random6", value);
    ASSERT_TRUE(value.IsNumber());
    // Six characters and no fraction. A single digit may be 0, but $random2 starts at 10, so its
    // text keeps both digits.
    EXPECT_EQ(value.ToText().size(), 6u);
    EXPECT_EQ(value.ToNumber(), std::floor(value.ToNumber()));
    script.Evaluate("$random1", value);
    EXPECT_GE(value.ToNumber(), 0);
    EXPECT_LE(value.ToNumber(), 9);
    script.Evaluate("$random2", value);
    EXPECT_GE(value.ToNumber(), 10);
    EXPECT_LE(value.ToNumber(), 99);
    script.Evaluate("$random", value);
    EXPECT_GE(value.ToNumber(), 0);
    EXPECT_LT(value.ToNumber(), 1);
  }
}

TEST_F(ScriptVariablesTest, ContextPaths) {
  script.CurrentFileName = "C:\\site\\a.htm";
  script.CurrentFilePath = "C:\\site\\";
  script.CurrentProjPath = "C:\\proj\\";
  script.CurrentRootPath = "C:\\site";
  EXPECT_EQ(Eval("$currentfilename"), "C:\\site\\a.htm");
  EXPECT_EQ(Eval("$currentfilepath + \"b.htm\""), "C:\\site\\b.htm");
  EXPECT_EQ(Eval("$currentprojpath"), "C:\\proj\\");
  EXPECT_EQ(Eval("$currentrootpath"), "C:\\site");
  EXPECT_EQ(Eval("$templatesdir"), files::ProgramDir() + "template4\\");
}

TEST_F(ScriptVariablesTest, UserDataComesFromTheInstalledSource) {
  EXPECT_EQ(Eval("$username"), "");
  TScriptUser user{"Ivan", "Petrov", "ivan", "i@example.com", "http://example.com/"};
  // The source holds a reference, so clearing the first name below reaches the next evaluation
  // without installing it again.
  SetScriptUserSource([&user] { return user; });
  EXPECT_EQ(Eval("$username"), "Ivan Petrov");
  EXPECT_EQ(Eval("$usermail"), "i@example.com");
  EXPECT_EQ(Eval("$userurl"), "http://example.com/");
  // Without a first name the result is the third field, "ivan", and not the last name alone.
  user.FirstName.clear();
  EXPECT_EQ(Eval("$username"), "ivan");
}

TEST_F(ScriptVariablesTest, UserDataDefaultsToTheCurrentUser) {
  TCurrentUser user(testenv::FreshDir("scriptuser") + "profiles.ini", "anna");
  user.First_Name = "Anna";
  user.Last_Name = "Ivanova";
  user.Email = "a@example.com";
  Program().CurrentUser = &user;
  EXPECT_EQ(Eval("$username"), "Anna Ivanova");
  EXPECT_EQ(Eval("$usermail"), "a@example.com");
  // TearDown leaves this pointer alone, and the user is a local of this test, so it is cleared
  // here.
  Program().CurrentUser = nullptr;
  EXPECT_EQ(Eval("$username"), "");
}

TEST_F(ScriptVariablesTest, SelectedTextOfTheMainWindow) {
  EXPECT_EQ(Eval("$seltext"), "");
  testenv::FakeMainWindow window;
  window.AddPage("a.htm");
  window.selectedText = "chosen";
  Program().MainWindow = &window;
  EXPECT_EQ(Eval("$seltext"), "chosen");
}

TEST_F(ScriptVariablesTest, ClipboardText) {
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  EXPECT_EQ(Eval("$clipboard"), "clip");
}

}  // namespace

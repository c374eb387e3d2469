// What the Options dialog changes in the user's profile is what the next start reads: under a
// new user name, and with text and background of one colour.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>

#include "platform/inifile.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "site/options/colorbutton.h"
#include "site/options/optionslauncher.h"
#include "site/options/prefform.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr TColor kPicked = 0x123456;

class KeptProfile : public ShellTest {
 protected:
  std::unique_ptr<TMainForm> StartWithOptions() {
    options = std::make_unique<TOptionsLauncher>();
    return Start();
  }
  // The user's steps in the Options dialog, then OK.
  void InOptions(TMainForm& form, const std::function<void(TPrefForm&)>& steps) {
    testenv::Desktop().modalAnswers.push_back([steps](QDialog& dialog) {
      auto& options = static_cast<TPrefForm&>(dialog);
      options.FormShow();
      steps(options);
      options.OkBtnClick();
      return QDialog::Accepted;
    });
    form.Action("OptionsToolsM")->DirectClick();
    ASSERT_TRUE(testenv::Desktop().modalAnswers.empty());
  }
  void Restart(std::unique_ptr<TMainForm>& form) {
    DropPages(*form);
    ASSERT_TRUE(Close(form));
    form = StartWithOptions();
  }
  void TearDown() override {
    ShellTest::TearDown();
    options.reset();
  }

  std::unique_ptr<TOptionsLauncher> options;
};

// The session's settings and the new name come back on the next start.
TEST_F(KeptProfile, ANewUserNameKeepsTheSessionsSettings) {
  auto form = StartWithOptions();
  InOptions(*form, [](TPrefForm& options) {
    options.UserEds[0]->setText("Renamed");
    options.UserEds[11]->setText("newname");
    options.StartRadios[saMainScreen]->setChecked(true);
  });
  Restart(form);
  const TCurrentUser& user = *Program().CurrentUser;
  EXPECT_EQ(user.Alias, "newname");
  EXPECT_EQ(user.First_Name, "Renamed");
  EXPECT_EQ(user.DoOnStart, saMainScreen);
  DropPages(*form);
  Close(form);
}

// One colour picked for text and background: the next start keeps it and the rest of the
// profile instead of reading the defaults and saving them over the user's section.
TEST_F(KeptProfile, TextAndBackgroundOfOneColourStay) {
  auto form = StartWithOptions();
  InOptions(*form, [](TPrefForm& options) {
    options.UserEds[0]->setText("Painter");
    for (TColorButton* box : {options.DefBgColorBox, options.DefFgColorBox}) {
      testenv::Desktop().colorAnswers.push_back(kPicked);
      QTest::mouseClick(box, Qt::LeftButton);
    }
  });
  ASSERT_EQ(Program().CurrentUser->EditorOpt.DefaultAttr.Foreground, kPicked);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Restart(form);
    const TCurrentUser& user = *Program().CurrentUser;
    EXPECT_EQ(user.EditorOpt.DefaultAttr.Background, kPicked);
    EXPECT_EQ(user.EditorOpt.DefaultAttr.Foreground, kPicked);
    EXPECT_EQ(user.First_Name, "Painter");
  }
  DropPages(*form);
  Close(form);
}

}  // namespace
}  // namespace shelltest

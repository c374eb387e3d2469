// An old scrambled password whose letters the old code page lacked was kept as "?" marks
// ("?????12" for "Ωμέγα12"): it cannot be checked. It logs nobody in, neither the marks nor the
// real text, is never made a hash of what the marks say, and the login window says the owner must
// set the password again. A person with another password that can be checked logs in with it.
#include <QLineEdit>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/settings/loginpassword.h"
#include "project/settings/password.h"
#include "shell/startwin/passform.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/old_password.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

TEST(FilesByDescriptorOldPassword, LostLettersLogNobodyInAndTheWindowSaysWhy) {
  const std::string lost = testenv::OldStoredPassword("?????12");
  const std::string file = testenv::FreshDir("old-password-lost") + "profiles.ini";
  // The owner "boss" has a checkable password in the owner's section too.
  const std::string text =
      "[A93-5E2-7B0-C14]\r\nAlias=boss\r\nPassword=" + TPassword("s3cret").Stored() +
      "\r\n[boss]\r\nPassword=" + lost + "\r\n[dora]\r\nPassword=" + lost + "\r\n";
  ASSERT_TRUE(WriteFileBytes(file, text));

  TPassword read;
  read.SetStored(lost);
  EXPECT_TRUE(read.IsSet());
  EXPECT_TRUE(read.LostLetters());
  EXPECT_FALSE(read.Renewed());
  EXPECT_EQ(read.Stored(), lost);

  struct Case {
    const char* login;
    const char* typed;
    bool opens, lostSaid;
  };
  const Case cases[] = {
      {"dora", "?????12", false, true}, {"dora", "Ωμέγα12", false, true},
      {"dora", "", false, true},        {"boss", "?????12", false, false},
      {"boss", "s3cret", true, false},
  };
  const std::string lostText =
      "Пароль пользователя dora сохранен прежней версией программы без части букв (на их месте "
      "«?»), и его нельзя проверить. Владелец программы должен задать этот пароль заново."_w;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.login) + "/" + c.typed);
      bool lostLetters = false;
      EXPECT_EQ(PasswordMatches(file, "boss", c.login, c.typed, &lostLetters), c.opens);
      EXPECT_EQ(lostLetters, c.lostSaid);
      testenv::Desktop().Clear();
      TPassForm form(file, "boss");
      form.LoginEd->setText(wintext::ToQt(c.login));
      form.PassEd->setText(wintext::ToQt(c.typed));
      form.OkBtnClick();
      EXPECT_EQ(form.result(), c.opens ? desktop::mrOk : desktop::mrCancel);
      if (!c.opens) {
        ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
        EXPECT_EQ(testenv::Desktop().shown[0].text,
                  c.lostSaid ? lostText : "Неверное имя пользователя или пароль."_w);
      }
      // No try makes the marks a password: the entry stays as it was.
      EXPECT_EQ(testenv::Slurp(file), text);
    }
  }
}

}  // namespace
}  // namespace shelltest

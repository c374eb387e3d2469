// The start windows: login, welcome, tip of the day, and a refused login ending the program.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <set>

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/loginpassword.h"
#include "project/settings/password.h"
#include "project/settings/sysuser.h"
#include "project/settings/user.h"
#include "project/tags/languagefile.h"
#include "shell/startwin/passform.h"
#include "shell/startwin/splash.h"
#include "shell/startwin/startlaunchers.h"
#include "shell/startwin/tipofday.h"
#include "shell/startwin/welcome.h"
#include "site/options/optionslauncher.h"
#include "site/options/prefform.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/old_password.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// A profiles file with the owner ("boss", password "s3cret", in the owner's section), the
// owner's own options section as a start saved it (no password), a user with a password, one
// without, and a section whose name climbs out of the profiles' folder.
std::string WriteProfiles(const std::string& name) {
  const std::string file = testenv::FreshDir(name) + "profiles.ini";
  static const std::string boss = TPassword("s3cret").Stored();
  static const std::string carol = TPassword("c4rol").Stored();
  const std::string text =
      "[A93-5E2-7B0-C14]\r\nAlias=boss\r\nFirst_Name=Owner\r\nPassword=" + boss +
      "\r\n[Boss]\r\nFirst_Name=Boss\r\n[guest]\r\nFirst_Name=Guest\r\n"
      "[carol]\r\nFirst_Name=Carol\r\nPassword=" +
      carol + "\r\n[..\\..\\x]\r\nFirst_Name=Climber\r\n";
  EXPECT_TRUE(WriteFileBytes(file, text));
  return file;
}

struct LoginCase {
  const char* login;
  const char* typed;
  bool ok;
};

// Each login through the window; a refused one says the same whatever the reason.
void ExpectLogins(const std::string& profiles, std::initializer_list<LoginCase> cases) {
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(std::string(c.login) + "/" + c.typed);
    testenv::Desktop().Clear();
    TPassForm form(profiles, "boss");
    form.LoginEd->setText(c.login);
    form.PassEd->setText(c.typed);
    form.OkBtnClick();
    EXPECT_EQ(form.result(), c.ok ? desktop::mrOk : desktop::mrCancel);
    ASSERT_EQ(testenv::Desktop().shown.size(), c.ok ? 0u : 1u);
    if (!c.ok) {
      EXPECT_EQ(testenv::Desktop().shown[0].text, "Неверное имя пользователя или пароль."_w);
    }
  }
}

TEST(LoginWindow, ChecksThePasswordOfTheTypedLogin) {
  ExpectLogins(WriteProfiles("login"), {{"guest", "", true},
                                        {"GUEST", "", true},
                                        {"guest", "x", false},
                                        {"carol", "c4rol", true},
                                        {"carol", "", false},
                                        {"carol", "s3cret", false}});
}

// The owner's password set in the owner's section holds where the owner's options section sets
// none; the owner's section is no login of its own.
TEST(WorkingDayLogin, TheOwnerIsCheckedAgainstTheOwnersPassword) {
  ExpectLogins(WriteProfiles("login-owner"), {{"boss", "s3cret", true},
                                              {"BOSS", "s3cret", true},
                                              {"Boss", "S3CRET", false},
                                              {"boss", "", false},
                                              {"A93-5E2-7B0-C14", "s3cret", false},
                                              {"A93-5E2-7B0-C14", "", false}});
}

// The owner's password may be set on the Users page (the owner's own section, written by the
// profile's save) or on the Administrator page (the owner's section): either one set decides,
// and the empty password passes only where the owner set none.
TEST(GuardedLogin, TheOwnerIsCheckedAgainstEveryPasswordTheOwnerSet) {
  struct Stored {
    const char* admin;  // the owner's section
    const char* users;  // the owner's own section
    std::vector<LoginCase> cases;
  };
  const Stored rows[] = {
      {"", "mine", {{"boss", "", false}, {"boss", "mine", true}, {"BOSS", "mine", true}}},
      {"adm", "", {{"boss", "", false}, {"boss", "adm", true}, {"boss", "mine", false}}},
      {"adm", "mine", {{"boss", "", false}, {"boss", "adm", true}, {"boss", "mine", true}}},
      {"", "", {{"boss", "", true}, {"boss", "x", false}}},
  };
  int n = 0;
  for (const Stored& row : rows) {
    SCOPED_TRACE(std::string(row.admin) + "|" + row.users);
    const std::string profiles = testenv::FreshDir("login-both" + std::to_string(n++)) + "p.ini";
    TMemIniFile ini(profiles);
    TUser owner;
    owner.Alias = "boss";
    owner.Password.SetText(row.admin);
    owner.SaveToIni(ini, kOwnerSection);
    ini.UpdateFile();
    TCurrentUser user(profiles, "boss");
    user.Password.SetText(row.users);
    ASSERT_TRUE(user.SaveProfile());
    for (const LoginCase& c : row.cases) {
      SCOPED_TRACE(std::string(c.login) + "/" + c.typed);
      EXPECT_EQ(PasswordMatches(profiles, "boss", c.login, c.typed), c.ok);
    }
    ExpectLogins(profiles, {row.cases.front()});
  }
}

// A login without a profile passes with no password at all.
TEST(KeptLogin, ALoginWithoutAProfileIsRefused) {
  ExpectLogins(WriteProfiles("login-nobody"), {{"nobody", "", false},
                                               {"nobody", "s3cret", false},
                                               {"", "", false},
                                               {"..\\..\\y", "", false}});
}

TEST(LoginWindow, StartsOnTheOwnersAliasAndLimitsThePassword) {
  TPassForm form(WriteProfiles("login-box"), "boss");
  EXPECT_EQ(form.LoginEd->text(), "boss");
  EXPECT_EQ(form.PassEd->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.PassEd->maxLength(), 20);
  form.ExitBtnClick();
  EXPECT_EQ(form.result(), desktop::mrCancel);
}

class SecureStartTest : public ShellTest {};

// The owner settings ask for a login at start, against a profiles file of the name's.
void RequireLogin(const std::string& name) {
  TRegistry machine(RegRoot::LocalMachine);
  EXPECT_TRUE(machine.OpenKey(kUserdataKey, true));
  machine.WriteString("inifile", WriteProfiles(name));
  machine.WriteBool("Secure", true);
}

// The login window is answered with the login and password; seen runs on it first.
void AnswerLogin(const char* login, const char* password,
                 const std::function<void(QDialog&)>& seen = {}) {
  testenv::Desktop().modalAnswers.push_back([=](QDialog& dialog) {
    if (seen) seen(dialog);
    auto& form = dynamic_cast<TPassForm&>(dialog);
    form.LoginEd->setText(login);
    form.PassEd->setText(password);
    form.OkBtnClick();
    return form.result();
  });
}

void AnswerLoginAsBoss(const std::function<void(QDialog&)>& seen = {}) {
  AnswerLogin("BOSS", "s3cret", seen);
}

TEST_F(SecureStartTest, AcceptedLoginLoadsThatProfile) {
  RegisterStartWindows();
  RequireLogin("secure-ok");
  AnswerLoginAsBoss();
  auto form = Start();
  ASSERT_NE(Program().CurrentUser, nullptr);
  EXPECT_EQ(Program().CurrentUser->Alias, "BOSS");
  DropPages(*form);
  EXPECT_TRUE(Close(form));
  Launchers().clear();
}

// A user's session leaves the user's own password and name in the profile: the owner's are
// neither read into it nor written back.
TEST_F(SecureStartTest, WorkingDayAUsersProfileKeepsItsOwnPassword) {
  RegisterStartWindows();
  RequireLogin("secure-user");
  AnswerLogin("carol", "c4rol");
  auto form = Start();
  ASSERT_NE(Program().CurrentUser, nullptr);
  const std::string profiles = Program().AppOnwer->ProfilesFile;
  EXPECT_FALSE(Program().CurrentUser->Administrator);
  DropPages(*form);
  EXPECT_TRUE(Close(form));
  Launchers().clear();
  TPassword stored;
  stored.SetStored(ReadProfilePassword(profiles, "carol"));
  EXPECT_TRUE(stored.Matches("c4rol"));
  EXPECT_EQ(TMemIniFile(profiles).ReadString("carol", "First_Name", ""), "Carol");
}

// A profile whose name climbs out of the profiles' folder gets its folder inside it.
TEST_F(SecureStartTest, KeptAProfileFolderStaysInTheProfilesFolder) {
  RegisterStartWindows();
  RequireLogin("secure-climb");
  AnswerLogin("..\\..\\x", "");
  const std::string climbed = files::ProgramDir() + "init\\..\\..\\x";
  const bool existed = DirectoryExists(climbed);
  auto form = Start();
  ASSERT_NE(Program().CurrentUser, nullptr);
  const std::string folder = Program().CurrentUser->PrefFolder;
  DropPages(*form);
  EXPECT_TRUE(Close(form));
  Launchers().clear();
  EXPECT_TRUE(StartsWithText(folder, files::ProgramDir() + "init\\")) << folder;
  EXPECT_EQ(folder.find("..\\"), std::string::npos) << folder;
  EXPECT_EQ(DirectoryExists(climbed), existed);
  if (!existed && DirectoryExists(climbed)) RemoveDir(climbed);
}

// The splash stays on top of every window: the login opens with it hidden, and the start timer
// still releases it. The answer shows the window modally, as running it does.
TEST_F(SecureStartTest, FeltSpeedTheLoginOpensWithTheSplashHidden) {
  RegisterStartWindows();
  RequireLogin("secure-splash");
  SplashWindow() = new TdlgSplash;
  SplashWindow()->show();
  bool splashShown = true;
  AnswerLoginAsBoss([&splashShown](QDialog& dialog) {
    dialog.open();
    splashShown = SplashWindow() && SplashWindow()->isVisible();
  });
  auto form = Start();
  EXPECT_FALSE(splashShown);
  EXPECT_TRUE(SplashWindow().isNull());
  ReleaseSplash();
  DropPages(*form);
  EXPECT_TRUE(Close(form));
  Launchers().clear();
}

// Runs a start whose login is refused, in a process of its own, and ends that process with 0
// when the program ended by itself and stored nothing.
[[noreturn]] void RefuseLoginAndExit(bool cancel) {
  RegisterStartWindows();
  RequireLogin("secure-refused");
  testenv::Desktop().modalAnswers.push_back([cancel](QDialog& dialog) {
    auto& form = dynamic_cast<TPassForm&>(dialog);
    form.PassEd->setText("guess");
    cancel ? form.ExitBtnClick() : form.OkBtnClick();
    return form.result();
  });
  auto form = std::make_unique<TMainForm>(std::vector<std::string>{});
  form->show();
  QEventLoop loop;
  QTimer::singleShot(3000, &loop, [&loop] { loop.exit(7); });
  if (loop.exec() != 0) std::exit(1);  // not ended by the program
  if (form->Life().StartDone()) std::exit(2);
  form->close();
  form.reset();
  TRegistry user(RegRoot::CurrentUser);
  if (user.KeyExists("\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos")) std::exit(3);
  TRegistry machine(RegRoot::LocalMachine);
  machine.OpenKeyReadOnly(kUserdataKey);
  if (machine.ValueExists("Host")) std::exit(4);  // the owner's settings were written back
  std::exit(0);
}

TEST_F(SecureStartTest, RefusedLoginEndsTheProgramSavingNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RefuseLoginAndExit(false), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(RefuseLoginAndExit(true), testing::ExitedWithCode(0), "");
}

// Blanks around a login are no part of it: the profiles file finds its sections without them,
// so the login is checked, and handed on, as the name of the section found.
TEST(NobodyElseLogin, BlanksAroundALoginAreNoPartOfIt) {
  const std::string profiles = WriteProfiles("login-blanks");
  ExpectLogins(profiles, {{"boss ", "", false},
                          {" boss", "", false},
                          {"\tBOSS\t", "", false},
                          {" boss ", "s3cret", true},
                          {"A93-5E2-7B0-C14 ", "", false},
                          {" A93-5E2-7B0-C14", "s3cret", false},
                          {"carol ", "", false},
                          {" carol", "c4rol", true},
                          {" ", "", false}});
  TPassForm form(profiles, "boss");
  form.LoginEd->setText(" boss\t");
  EXPECT_EQ(form.Login(), "boss");
}

// A password an earlier version stored scrambled opens once: the login that it opens stores its
// hash in its place, and the same password opens again.
TEST(NobodyElseProfiles, AnOldScrambledPasswordOpensOnceThenItsHashIsStored) {
  const std::string profiles = testenv::FreshDir("login-old") + "profiles.ini";
  const std::string boss = testenv::OldStoredPassword("s3cret");
  const std::string carol = testenv::OldStoredPassword("c4rol");
  ASSERT_TRUE(WriteFileBytes(profiles, "[A93-5E2-7B0-C14]\r\nAlias=boss\r\nPassword=" + boss +
                                           "\r\n[carol]\r\nPassword=" + carol + "\r\n"));
  ExpectLogins(profiles, {{"carol", "c4rl", false}});
  EXPECT_EQ(ReadProfilePassword(profiles, "carol"), carol);
  ExpectLogins(profiles, {{"carol", "c4rol", true}, {"boss", "s3cret", true}});
  for (const char* section : {"carol", kOwnerSection}) {
    const std::string stored = ReadProfilePassword(profiles, section);
    EXPECT_EQ(stored.rfind("$y$", 0), 0u) << section << ": " << stored;
  }
  ExpectLogins(profiles, {{"carol", "c4rol", true},
                          {"carol", "c4rl", false},
                          {"BOSS", "s3cret", true},
                          {"boss", "", false}});
}

// The Options dialog as made by its launcher: shown on the Users page, edited, and OK pressed.
void ApplyOptions(const std::function<void(TPrefForm&)>& edit) {
  const TOptionsLauncher launcher;
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& form = dynamic_cast<TPrefForm&>(dialog);
    form.ShowPage(16);
    edit(form);
    form.OkBtnClick();
    return form.result();
  });
  Launchers()["Options"](TLaunchPlace{});
}

// Typed into the edit as a keyboard of any layout types it: each character one key.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
    QCoreApplication::sendEvent(edit, &release);
  }
}

// Sessions of the program that ask for a login: the login, Options edited, the program closed.
class NobodyElseSecureStartTest : public SecureStartTest {
 protected:
  void Session(const char* login, const char* password,
               const std::function<void(TPrefForm&)>& edit) {
    RegisterStartWindows();
    AnswerLogin(login, password);
    auto form = Start();
    ASSERT_NE(Program().CurrentUser, nullptr);
    profiles = Program().AppOnwer->ProfilesFile;
    if (edit) ApplyOptions(edit);
    DropPages(*form);
    EXPECT_TRUE(Close(form));
    Launchers().clear();
  }
  bool Opens(const char* login, const char* password) const {
    return PasswordMatches(profiles, "boss", login, password);
  }

  std::string profiles;
};

// A person who is not the owner names the owner on the Users page, and in a later session sets a
// new password there: it is that person's alone; the owner's section keeps the owner's.
TEST_F(NobodyElseSecureStartTest, AnotherPersonNamingTheOwnerSetsNoOwnersPassword) {
  RequireLogin("secure-naming");
  Session("carol", "c4rol", [](TPrefForm& form) {
    EXPECT_FALSE(form.AdminPanel->isVisibleTo(&form));
    TypeInto(form.UserEds[11], "boss");
  });
  EXPECT_EQ(TMemIniFile(profiles).ReadString("carol", "Alias", ""), "boss");
  Session("carol", "c4rol", [](TPrefForm& form) {
    TypeInto(form.UserEds.back(), "n3w");
    EXPECT_NE(form.AdmEds.back()->text(), QString("n3w"));
  });
  EXPECT_TRUE(Opens("boss", "s3cret"));
  EXPECT_FALSE(Opens("boss", "n3w"));
  EXPECT_TRUE(Opens("carol", "n3w"));
  EXPECT_FALSE(Opens("carol", "c4rol"));
  EXPECT_EQ(TMemIniFile(profiles).ReadString(kOwnerSection, "First_Name", ""), "Owner");
}

// In an indivisible setup no profile is saved at exit, but a password set in Options is: from
// then on only it opens, for the owner (whose own section held the old one too) and for another.
TEST_F(NobodyElseSecureStartTest, AReplacedPasswordAloneOpensInAnIndivisibleSetup) {
  RequireLogin("secure-indivisible");
  {
    TRegistry machine(RegRoot::LocalMachine);
    ASSERT_TRUE(machine.OpenKey(kUserdataKey, false));
    machine.WriteBool("AllProfiles", true);
    TMemIniFile ini(machine.ReadString("inifile"));
    ini.WriteString("Boss", "Password", TPassword("s3cret").Stored());
    ini.UpdateFile();
  }
  Session("boss", "s3cret", [](TPrefForm& form) { TypeInto(form.UserEds.back(), "n3w-boss"); });
  EXPECT_FALSE(Opens("boss", "s3cret"));
  EXPECT_TRUE(Opens("boss", "n3w-boss"));
  EXPECT_EQ(TMemIniFile(profiles).ReadString("Boss", "First_Name", ""), "Boss");
  Session("carol", "c4rol", [](TPrefForm& form) { TypeInto(form.UserEds.back(), "n3w-carol"); });
  EXPECT_FALSE(Opens("carol", "c4rol"));
  EXPECT_TRUE(Opens("carol", "n3w-carol"));
  EXPECT_TRUE(Opens("boss", "n3w-boss"));
}

// A password typed in Options keeps every letter: the letters that Windows-1251 lacks are not
// turned into "?", and the login window compares what was typed.
TEST_F(NobodyElseSecureStartTest, EveryLetterOfAPasswordSetInOptionsCounts) {
  RequireLogin("secure-letters");
  Session("carol", "c4rol",
          [](TPrefForm& form) { TypeInto(form.UserEds.back(), QString::fromUtf8("Ωμέγα12")); });
  ExpectLogins(profiles, {{"carol", "Ωμέγα12", true},
                          {"carol", "?????12", false},
                          {"carol", "日本語漢字12", false},
                          {"carol", "c4rol", false}});
}

TEST(TipOfDay, ParsesTheLineFormat) {
  TTipOfDay tips;
  tips.DefUrlText = "Click here for more details...";
  tips.Parse({"One\\nTwo||URL=http://example.org/||Read on", "", "||skipped||x", "Plain",
              "Linked||mailto:help@example.org"});
  ASSERT_EQ(tips.Count(), 3);
  while (tips.Index() != 0) tips.Next();
  EXPECT_EQ(tips.Current().Text, "One\n\rTwo");
  EXPECT_EQ(tips.Current().Link, "http://example.org/");
  EXPECT_EQ(tips.Current().LinkCaption, "Read on");
  tips.Next();
  EXPECT_EQ(tips.Current().Text, "Plain");
  EXPECT_EQ(tips.Current().Link, "");
  tips.Next();
  EXPECT_EQ(tips.Current().LinkCaption, "Click here for more details...");
  tips.Next();
  EXPECT_EQ(tips.Index(), 0);  // wraps after the last tip

  TTipOfDay bare;
  bare.Parse({"Tip||http://a/"});
  EXPECT_EQ(bare.Current().LinkCaption, "http://a/");
}

class TipFormTest : public testing::Test {
 protected:
  void SetUp() override { Program().SysUser = &user; }
  void TearDown() override { Program().SysUser = nullptr; }
  TSysUser user;
};

TEST_F(TipFormTest, ShowsTheTipAfterTheRandomOneAndStoresTheModeOnClose) {
  user.TODMode = 1;
  TTipForm form;
  form.Box->clear();
  form.Box->addItem("First||http://first/");
  form.Box->addItem("Second");
  core::RandSeed(1);
  form.FormShow();
  EXPECT_EQ(form.HowShowBox->currentIndex(), 1);
  const bool first = form.TipOfDay.Index() == 0;
  EXPECT_EQ(form.TipLbl->text(), first ? "First" : "Second");
  EXPECT_EQ(form.URLLbl->isVisibleTo(&form), first);
  form.URLLblClick();
  EXPECT_EQ(testenv::Desktop().opened.size(), first ? 1u : 0u);
  form.tb2Click();
  EXPECT_EQ(form.TipLbl->text(), first ? "Second" : "First");

  SetClockForTesting([] { return TDateTime(46000.5); });
  form.HowShowBox->setCurrentIndex(2);
  form.tb1Click();
  SetClockForTesting({});
  EXPECT_EQ(user.TODMode, 2);
  EXPECT_DOUBLE_EQ(user.TODDate, 46000.5);
}

TEST_F(TipFormTest, WithoutTipsShowsTheResourceTextAndNoLink) {
  TTipForm form;
  form.Box->clear();
  form.FormShow();
  EXPECT_EQ(form.TipLbl->text(), "No tips, sorry.");
  EXPECT_FALSE(form.URLLbl->isVisibleTo(&form));
}

// The shipped tips are Russian: so is every text of the window around them.
TEST_F(TipFormTest, ShippedLanguageFileTranslatesTheWindow) {
  const std::unique_ptr<TMemIniFile> language = OpenLanguageFile("Russian.ini");
  ASSERT_NE(language, nullptr);
  Program().LanguageIni = language.get();
  TTipForm form;
  form.FormShow();
  Program().LanguageIni = nullptr;
  EXPECT_EQ(form.windowTitle(), wintext::ToQt("Совет дня"_w));
  EXPECT_EQ(form.findChild<QLabel*>("DidYouKnowLbl")->text(), wintext::ToQt("Знаете ли вы..."_w));
  EXPECT_EQ(form.NextBtn->text(), wintext::ToQt("Следующий совет"_w));
  EXPECT_EQ(form.CloseBtn->text(), wintext::ToQt("Закрыть"_w));
  ASSERT_EQ(form.HowShowBox->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(form.HowShowBox->itemText(i).contains("tips")) << i;
}

TEST_F(TipFormTest, ShippedTipsAllParse) {
  TTipOfDay tips;
  tips.Parse(ShippedTips());
  EXPECT_EQ(tips.Count(), static_cast<int>(ShippedTips().size()));
}

// The help tip's link is a file URL of this system's help contents, never the inner path form.
TEST_F(TipFormTest, ShippedHelpTipLinksTheHelpContentsAsAFileUrl) {
  TTipOfDay tips;
  tips.Parse(ShippedTips());
  int linked = 0;
  for (int i = 0; i < tips.Count(); ++i, tips.Next()) {
    const std::string link = tips.Current().Link;
    if (link.empty()) continue;
    ++linked;
    EXPECT_EQ(link.find('\\'), std::string::npos) << link;
    const QUrl url(QString::fromStdString(link));
    ASSERT_TRUE(url.isLocalFile()) << link;
    EXPECT_EQ(url.toLocalFile().toStdString(),
              files::ToNative(files::ProgramDir() + "help\\index.html"));
  }
  EXPECT_EQ(linked, 1);
}

class WelcomeTest : public testing::Test {
 protected:
  void SetUp() override {
    Program().SysUser = &sysUser;
    Program().CurrentUser = &currentUser;
  }
  void TearDown() override {
    Program().SysUser = nullptr;
    Program().CurrentUser = nullptr;
  }
  TSysUser sysUser;
  TCurrentUser currentUser{"", ""};
};

TEST_F(WelcomeTest, ResultsOfTheItemsAndButtons) {
  for (int item = 0; item < 6; ++item) {
    TWelcomeForm form;
    form.FormShow();
    EXPECT_FALSE(form.OkBtn->isEnabled());
    form.ListView1->setCurrentRow(item);
    EXPECT_TRUE(form.OkBtn->isEnabled());
    form.OkBtn->click();
    EXPECT_EQ(form.result(), item * 10 + 20);
  }
  TWelcomeForm dbl;
  dbl.ListView1->setCurrentRow(4);
  dbl.ListView1DblClick();
  EXPECT_EQ(dbl.result(), 60);
  TWelcomeForm cancel;
  cancel.CancelBtn->click();
  EXPECT_EQ(cancel.result(), 1);
  TWelcomeForm escape;
  escape.reject();
  EXPECT_EQ(escape.result(), 2);
  EXPECT_EQ(currentUser.DoOnStart, saWelcome);  // the box stayed ticked
}

class InPassingWelcome : public WelcomeTest {};

// The list highlights its first item when it takes the focus: that item is the chosen one, so
// OK is ready and Enter opens it.
TEST_F(InPassingWelcome, EnterOnTheHighlightedItemChoosesIt) {
  TWelcomeForm form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.ListView1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.ListView1->hasFocus(); }));
  ASSERT_EQ(form.ListView1->currentRow(), 0);
  EXPECT_TRUE(form.OkBtn->isEnabled());
  QTest::keyClick(form.ListView1, Qt::Key_Return);
  EXPECT_EQ(form.result(), 20);
  EXPECT_FALSE(form.isVisible());
}

// The six items' pictures fill the list's picture size alike, each a picture of its own.
TEST_F(WelcomeTest, ItemPicturesFillOneSize) {
  TWelcomeForm form;
  const QSize size = form.ListView1->iconSize();
  std::set<size_t> pictures;
  for (int item = 0; item < form.ListView1->count(); ++item) {
    SCOPED_TRACE(item);
    const QImage image = form.ListView1->item(item)->icon().pixmap(size).toImage();
    ASSERT_EQ(image.size(), size);
    int left = size.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 128) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GE(right - left + 1, size.width() * 3 / 4);
    pictures.insert(qHash(QByteArrayView(image.constBits(), image.sizeInBytes())));
  }
  EXPECT_EQ(pictures.size(), 6u);
}

TEST_F(WelcomeTest, InformationOfTheRecentItems) {
  TWelcomeForm form;
  form.ItemHovered(2);
  EXPECT_EQ(wintext::FromQt(form.InfoLbl->text()), "Файл не найден"_w);
  sysUser.RecentFiles = {files::HomeDir() + "site\\a.html"};
  form.ItemHovered(3);
  EXPECT_EQ(form.InfoLbl->text(),
            QString::fromUtf8("Открыть ") + QDir::homePath() + "/site/a.html");
  form.ItemHovered(5);
  EXPECT_EQ(wintext::FromQt(form.InfoLbl->text()), "Отрыть файл с диска"_w);
}

TEST_F(WelcomeTest, FadesInToExactlyOpaqueAndStops) {
  TWelcomeForm form;
  form.FormShow();
  EXPECT_TRUE(form.Timer1.isActive());
  int steps = 0;
  while (form.Timer1.isActive() && steps < 100) {
    form.Timer1Timer();
    ++steps;
  }
  EXPECT_EQ(steps, 25);
  EXPECT_EQ(form.Alpha(), 255);
}

TEST_F(WelcomeTest, UntickingTheBoxEndsTheStartAction) {
  TWelcomeForm form;
  form.ShowLblClick();
  EXPECT_FALSE(form.ShowChk->isChecked());
  form.ListView1->setCurrentRow(1);
  form.OkBtnClick();
  EXPECT_EQ(form.result(), 30);
  EXPECT_EQ(currentUser.DoOnStart, 0);
}

}  // namespace
}  // namespace shelltest

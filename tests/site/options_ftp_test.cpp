// The FTP servers page against a temporary FTP folder.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shellapi/optionsview.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/options/ftpserverfiles.h"
#include "site/options/ftpsetuphook.h"
#include "tests/site/options_fixture.h"
#include "tests/support/test_env.h"

namespace {

// The settings dialog as the user fills it: act types into it, then OK.
void AnswerFtpDialog(std::function<void(QDialog&)> act) {
  // The answer is queued before the test presses the button that opens the dialog, and runs when
  // the dialog would be shown modally. Two calls in a row therefore serve two successive dialogs.
  testenv::Desktop().modalAnswers.push_back([act = std::move(act)](QDialog& dialog) {
    dialog.show();
    act(dialog);
    dialog.findChild<QPushButton*>("OkBtn")->click();
    dialog.hide();
    // OK is really clicked, and the result is read from the dialog, so a dialog that does not
    // accept its input is reported as cancelled.
    return dialog.result() == QDialog::Accepted ? int(desktop::mrOk) : int(desktop::mrCancel);
  });
}

QString Field(QDialog& dialog, const char* name) {
  // The spin box is tried first. The name must belong to a spin box or a line edit, because the
  // last lookup is used without a null check.
  if (auto* spin = dialog.findChild<QSpinBox*>(name)) return spin->text();
  return dialog.findChild<QLineEdit*>(name)->text();
}

void Type(QDialog& dialog, const char* name, const QString& text) {
  QWidget* field = dialog.findChild<QSpinBox*>(name);
  if (!field) field = dialog.findChild<QLineEdit*>(name);
  // The old content must go before typing: a spin box has its text selected, so that the first key
  // replaces it, while a line edit is emptied. The text then goes in key by key, so range limits
  // and validators act as they do for a user.
  if (auto* spin = qobject_cast<QSpinBox*>(field)) spin->selectAll();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
  QTest::keyClicks(field, text);
}

// An empty string leaves the field cleared, which is how the tests give a server without a folder.
void TypeServer(QDialog& dialog, const char* host, const char* folder, const char* login) {
  Type(dialog, "HostEd", host);
  Type(dialog, "DirEd", folder);
  Type(dialog, "LoginEd", login);
}

bool InSubmenu(const std::string& file) {
  // Reads the file from disk at each call, so it shows what was saved and not a tick that is still
  // pending in the list. A missing key counts as false.
  return TMemIniFile(file).ReadBool("MAIN", "in_submenu", false);
}

// Connects a settings dialog for the length of one test. The destructor removes it also when a
// failed ASSERT leaves the test early, so later tests again start with none.
class FtpHookScope {
 public:
  explicit FtpHookScope(std::function<bool(TFTPInfo&)> hook) {
    FtpSetupDialogHook() = std::move(hook);
  }
  ~FtpHookScope() { FtpSetupDialogHook() = nullptr; }
};

}  // namespace

TEST(FtpServerFileNameTest, NamesFromHostAndFolder) {
  // The last part of a backslash path is used: "a\pub\" gives "pub". Forward slashes do not split
  // the path but turn into underscores, so "/www/pub" gives "H" + "_" + "_www_pub". With ".." no
  // dots are left in the name. No host and no folder give an empty name, the same input
  // AddWithNoNameLeftReportsTheSaveError works with.
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"H", "pub"}, "F\\H_pub.ftp"},
      {{"H", ""}, "F\\H.ftp"},
      {{"H", "a\\pub\\"}, "F\\H_pub.ftp"},
      {{"H", "/www/pub"}, "F\\H__www_pub.ftp"},
      {{"H", "..\\.."}, "F\\H__.ftp"},
      {{"a:b", ""}, "F\\a_b.ftp"},
      {{"", ""}, ""},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(FtpServerFileName("F", input.first, input.second), expected)
        << input.first << " " << input.second;
}

TEST_F(OptionsTest, ServerListWithBrokenFileAndMenu) {
  WriteServer("good.ftp", "[MAIN]\nURL=ftp.example\ndirectory=/pub\nlogin=bob\nin_submenu=1\n");
  WriteServer("broken.FTP", "[MAIN\n\x01garbage");
  WriteServer("other.txt", "[MAIN]\nURL=x\n");
  std::vector<std::string> menu;
  // The hook stores into a local, so it is emptied again as soon as FormShow has called it.
  OptionsViewHooks().SetFtpServers = [&](const std::vector<std::string>& names) { menu = names; };
  form->FormShow();
  OptionsViewHooks().SetFtpServers = nullptr;
  // The extension is matched without regard to case, so broken.FTP is listed although its content
  // cannot be read as settings, and other.txt is not. The broken file comes first, which puts the
  // good one at index 1.
  ASSERT_EQ(form->lvFTP->topLevelItemCount(), 2);
  EXPECT_EQ(form->lvFTP->topLevelItem(1)->text(0), "ftp.example");
  EXPECT_EQ(form->lvFTP->topLevelItem(1)->text(2), "bob");
  // The menu gets file names without the extension, "good" and not the URL, and just those of
  // files with in_submenu set.
  EXPECT_EQ(menu, std::vector<std::string>{"good"});
  EXPECT_FALSE(form->AddFTPBtn->isEnabled());  // no settings dialog connected
}

TEST_F(OptionsTest, InSubmenuOnApplyNotOnCancel) {
  const std::string file = WriteServer("s.ftp", "[MAIN]\nURL=s\nin_submenu=1\n");
  form->FormShow();
  QTreeWidgetItem* row = form->lvFTP->topLevelItem(0);
  row->setCheckState(0, Qt::Unchecked);
  form->CancelBtnClick();
  // Showing the form again reads the ticks from the files, so this Apply finds the box ticked and
  // leaves in_submenu at 1.
  form->FormShow();
  form->ApplyBtnClick();
  EXPECT_TRUE(InSubmenu(file));
  // The item is fetched anew, since row was taken before the list was filled again.
  form->lvFTP->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  form->ApplyBtnClick();
  EXPECT_FALSE(InSubmenu(file));
}

TEST_F(OptionsTest, FailingInSubmenuIsReportedAndLaterStepsRun) {
  WriteServer("s.ftp", "[MAIN]\nURL=s\n");
  form->FormShow();
  form->lvFTP->topLevelItem(0)->setCheckState(0, Qt::Checked);
  // Flipped from the stored value, so that the last check can tell whether the step after the
  // failing one ran.
  form->FTPPassiveChk->setChecked(!sys->FTPpassive);
  const bool passive = form->FTPPassiveChk->isChecked();
  // File and folder are removed behind the form's back, so that saving the tick fails at Apply.
  // The file has to go first, because a folder is removed just when it is empty.
  ASSERT_TRUE(RemoveDir(Program().FtpFolder + "\\s.ftp") ||
              DeleteFile(Program().FtpFolder + "\\s.ftp"));
  ASSERT_TRUE(RemoveDir(Program().FtpFolder));
  form->ApplyBtnClick();
  EXPECT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_EQ(sys->FTPpassive, passive);
}

TEST_F(OptionsTest, AddEditRemoveServers) {
  int shown = 0;
  // Serves Add and Edit alike: on Add the server arrives empty and is filled in, on Edit host and
  // folder are kept. The user name changes in both cases, which shows below whether the result was
  // saved.
  FtpHookScope hook([&](TFTPInfo& info) {
    ++shown;
    if (info.FTPServer.empty()) {
      info.FTPServer = "H";
      info.FTPDir = "pub";
    }
    info.FTPuser = "edited";
    return true;
  });
  form->FormShow();
  EXPECT_TRUE(form->AddFTPBtn->isEnabled());
  form->AddFTPBtnClick();
  const std::string file = Program().FtpFolder + "\\H_pub.ftp";
  ASSERT_TRUE(FileExists(file));
  ASSERT_EQ(form->lvFTP->topLevelItemCount(), 1);

  // Yes on the overwrite question replaces the file.
  ASSERT_TRUE(WriteFileBytes(file, "[MAIN]\r\nURL=H\r\ndirectory=pub\r\nlogin=old\r\n"));
  testenv::Desktop().answers = {desktop::mrYes};
  form->AddFTPBtnClick();
  // Two calls for two presses of Add: answering Yes saves at once and does not open the settings
  // again.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(TMemIniFile(file).ReadString("MAIN", "login", ""), "edited");
  EXPECT_EQ(form->lvFTP->topLevelItemCount(), 1);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Сервер H (папка pub) уже есть в списке. Заменить его настройки?"_w);

  // Written straight to the file. The edit that follows does not touch this flag and must carry it
  // over when the file is saved.
  SetFtpInSubmenu(file, true);
  form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
  form->EdFTPBtnClick();
  EXPECT_TRUE(InSubmenu(file));
  EXPECT_EQ(TMemIniFile(file).ReadString("MAIN", "login", ""), "edited");

  testenv::Desktop().answers = {desktop::mrYes};
  form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
  form->DelFTPBtnClick();
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(form->lvFTP->topLevelItemCount(), 0);
}

// The overwrite and delete questions name the server, the delete question also the file it
// removes; No keeps the file.
TEST_F(OptionsTest, SaidRightServerFileQuestionsNameTheServer) {
  FtpHookScope hook([](TFTPInfo& info) {
    info.FTPServer = "H";
    info.FTPDir = "pub";
    return true;
  });
  form->FormShow();
  form->AddFTPBtnClick();
  const std::string file = Program().FtpFolder + "\\H_pub.ftp";
  ASSERT_TRUE(FileExists(file));
  // Drops what the first Add recorded, so that shown[0] is the delete question. It comes before
  // the answers are queued, so they are in place for the two questions.
  testenv::Desktop().Clear();
  // The first No answers the delete question, the second the overwrite question, in the order of
  // the two presses below.
  testenv::Desktop().answers = {desktop::mrNo, desktop::mrNo};
  form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
  form->DelFTPBtnClick();
  form->AddFTPBtnClick();
  ASSERT_EQ(testenv::Desktop().shown.size(), 2u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Удалить сервер H (папка pub) из списка и его файл "_w + files::ShownPathText(file) +
                " с диска?"_w);
  EXPECT_EQ(testenv::Desktop().shown[1].text,
            "Сервер H (папка pub) уже есть в списке. Заменить его настройки?"_w);
  EXPECT_TRUE(FileExists(file));
}

// "&Edit..." through the settings dialog reads a server file as the dialog loads one: a file
// without "savepass" keeps its password, OK without a change leaves the file's bytes as they
// were (also where the dialog holds a value to its range), and an edit keeps the password.
TEST_F(OptionsTest, LastDataEditingAServerFileKeepsItsPassword) {
  // Connects the real settings dialog in place of a stub, so that loading and saving of the fields
  // are tested too.
  FtpHookScope hook(EditFtpSettings);
  const std::string noSavePass = "[MAIN]\r\nURL=h\r\nlogin=bob\r\nassword=secret\r\n";
  const struct Case {
    std::string text;
    const char* login;     // typed before OK; null: OK as shown
    const char* password;  // the dialog's and then the file's
  } cases[] = {
      {noSavePass, nullptr, "secret"},
      {noSavePass, "ann", "secret"},
      {"[MAIN]\r\nURL=h\r\nsavepass=0\r\nassword=theirs\r\nport=50000\r\n"
       "[PROXY]\r\ntype=9\r\n",
       nullptr, ""},
  };
  // The first case presses OK with nothing changed and expects the same bytes. The second changes
  // the login, so the file is written again with the password kept. In the third, savepass=0 makes
  // the dialog show no password, yet the file keeps "theirs", port 50000 and type 9, because
  // nothing was edited.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.login ? c.login : ""));
    // The same file is written again for each case, and FormShow then reads it anew.
    const std::string file = WriteServer("h.ftp", c.text);
    form->FormShow();
    form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
    std::string shownPassword;
    testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
      dialog.show();
      shownPassword = wintext::FromQt(dialog.findChild<QLineEdit*>("PassEd")->text());
      if (c.login) dialog.findChild<QLineEdit*>("LoginEd")->setText(c.login);
      dialog.findChild<QPushButton*>("OkBtn")->click();
      dialog.hide();
      return int(desktop::mrOk);
    });
    form->EdFTPBtnClick();
    EXPECT_EQ(shownPassword, c.password);
    if (!c.login) {
      EXPECT_EQ(testenv::Slurp(file), c.text);
      continue;
    }
    const TMemIniFile saved(file);
    EXPECT_EQ(saved.ReadString("MAIN", "login", ""), c.login);
    EXPECT_EQ(saved.ReadString("MAIN", "assword", ""), c.password);
    // The file had no "savepass" before. The edit writes it as true, so the kept password is also
    // shown the next time.
    EXPECT_TRUE(saved.ReadBool("MAIN", "savepass", false));
  }
}

TEST_F(OptionsTest, AddWithNoNameLeftReportsTheSaveError) {
  // The hook accepts with neither host nor folder, so there is nothing to build a file name from
  // and saving has to fail with a message.
  FtpHookScope hook([](TFTPInfo& info) {
    info.FTPServer = "";
    info.FTPDir = "";
    return true;
  });
  form->AddFTPBtnClick();
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_NE(testenv::Desktop().shown.back().text.find("Ошибка"), std::string::npos);
}

// Cancel on the overwrite question shows the settings again as typed; "Нет" keeps the existing
// server and saves the new one beside it.
TEST_F(OptionsTest, KeptServerValuesOnCancelOrNoAtAdd) {
  FtpHookScope hook(EditFtpSettings);
  const std::string first = WriteServer("H_pub.ftp", "[MAIN]\r\nURL=H\r\ndirectory=pub\r\n");
  form->FormShow();
  QString shownAgain;
  AnswerFtpDialog([](QDialog& dialog) { TypeServer(dialog, "H", "pub", "ann"); });
  AnswerFtpDialog([&](QDialog& dialog) {
    shownAgain =
        Field(dialog, "HostEd") + " " + Field(dialog, "DirEd") + " " + Field(dialog, "LoginEd");
  });
  // The sequence is: first dialog, Cancel at the question, second dialog with the typed values
  // still there, OK, then No at the question. Two dialogs and two answers are therefore queued,
  // and the second dialog reads its fields without typing anything.
  testenv::Desktop().answers = {desktop::mrCancel, desktop::mrNo};
  form->AddFTPBtnClick();
  EXPECT_EQ(shownAgain, "H pub ann");
  EXPECT_EQ(testenv::Slurp(first), "[MAIN]\r\nURL=H\r\ndirectory=pub\r\n");
  // No leaves H_pub.ftp as it is and takes the next free name with a number, starting at 2.
  const std::string second = Program().FtpFolder + "\\H_pub_2.ftp";
  EXPECT_EQ(TMemIniFile(second).ReadString("MAIN", "login", ""), "ann");
  EXPECT_EQ(form->lvFTP->topLevelItemCount(), 2);
}

TEST_F(OptionsTest, WorkingDayTwoServersWithTheSameHostAndFolderKeepTheirOwnFiles) {
  FtpHookScope hook(EditFtpSettings);
  form->FormShow();
  std::vector<std::string> menu;
  OptionsViewHooks().SetFtpServers = [&](const std::vector<std::string>& names) { menu = names; };
  for (const char* login : {"ann", "bob", "cid"}) {
    AnswerFtpDialog([login](QDialog& dialog) { TypeServer(dialog, "ftp.example", "www", login); });
    // The first server meets no file of its name and so no question. An answer is queued just from
    // the second one on, or it would be left over for a later question.
    if (form->lvFTP->topLevelItemCount() > 0) testenv::Desktop().answers = {desktop::mrNo};
    form->AddFTPBtnClick();
  }
  for (int i = 0; i < form->lvFTP->topLevelItemCount(); ++i)
    form->lvFTP->topLevelItem(i)->setCheckState(0, Qt::Checked);
  form->ApplyBtnClick();
  OptionsViewHooks().SetFtpServers = nullptr;
  std::vector<std::string> logins;
  // Read from the folder and not from the list, so three separate logins prove that no file was
  // overwritten.
  for (const TFtpServerRow& row : ScanFtpServers(Program().FtpFolder))
    logins.push_back(row.UserName);
  EXPECT_EQ(logins, (std::vector<std::string>{"ann", "bob", "cid"}));
  EXPECT_EQ(menu, (std::vector<std::string>{"ftp.example_www", "ftp.example_www_2",
                                            "ftp.example_www_3"}));
}

TEST_F(OptionsTest, WorkingDayPortTypedAs40021IsKept) {
  FtpHookScope hook(EditFtpSettings);
  form->FormShow();
  AnswerFtpDialog([](QDialog& dialog) {
    TypeServer(dialog, "h", "", "ann");
    // The digits are typed one by one, so a spin box with a lower maximum would refuse the last of
    // them. The two ports end up in different sections under the same key.
    Type(dialog, "PortSpn", "40021");
    // The second port field is on another tab, which is brought to the front before keys are sent
    // to it.
    dialog.findChild<QTabWidget*>("Pages")->setCurrentIndex(1);
    Type(dialog, "SPortSpn", "65535");
  });
  form->AddFTPBtnClick();
  const TMemIniFile saved(Program().FtpFolder + "\\h.ftp");
  EXPECT_EQ(saved.ReadInteger("MAIN", "port", 0), 40021);
  EXPECT_EQ(saved.ReadInteger("PROXY", "port", 0), 65535);
}

// A stored port above the old limit of the dialog survives an edit of another field.
TEST_F(OptionsTest, KeptStoredPortWhenAnotherFieldIsEdited) {
  FtpHookScope hook(EditFtpSettings);
  // The port comes from the file and is not typed. A spin box cuts a value above its maximum down
  // to it, and the edit of the login would then save the smaller number.
  const std::string file = WriteServer("h.ftp", "[MAIN]\r\nURL=h\r\nport=50000\r\n");
  form->FormShow();
  form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
  AnswerFtpDialog([](QDialog& dialog) { Type(dialog, "LoginEd", "ann"); });
  form->EdFTPBtnClick();
  const TMemIniFile saved(file);
  EXPECT_EQ(saved.ReadString("MAIN", "login", ""), "ann");
  EXPECT_EQ(saved.ReadInteger("MAIN", "port", 0), 50000);
}

TEST_F(OptionsTest, KeptPendingUntickThroughEditAndAdd) {
  FtpHookScope hook(EditFtpSettings);
  const std::string file = WriteServer("s.ftp", "[MAIN]\r\nURL=s\r\nin_submenu=1\r\n");
  form->FormShow();
  // This untick is not yet saved. Edit and Add both write files and update the list, and neither
  // may put the tick back from in_submenu=1 in the file.
  form->lvFTP->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
  AnswerFtpDialog([](QDialog& dialog) { Type(dialog, "LoginEd", "ann"); });
  form->EdFTPBtnClick();
  AnswerFtpDialog([](QDialog& dialog) { TypeServer(dialog, "t", "", "bob"); });
  form->AddFTPBtnClick();
  ASSERT_EQ(form->lvFTP->topLevelItemCount(), 2);
  EXPECT_EQ(form->lvFTP->topLevelItem(0)->checkState(0), Qt::Unchecked);
  // Apply is what brings the untick into the file, after the row has kept it through both dialogs.
  form->ApplyBtnClick();
  EXPECT_FALSE(InSubmenu(file));
}

TEST_F(OptionsTest, KeptServerRowWhoseFileCannotBeDeleted) {
  const std::string file = WriteServer("s.ftp", "[MAIN]\r\nURL=s\r\n");
  form->FormShow();
  // Something that is no file now stands where the server file was.
  ASSERT_TRUE(DeleteFile(file));
  // A folder that is not empty now bears the file's name, so deleting it as a file fails although
  // the user answers Yes.
  ASSERT_TRUE(ForceDirectories(file + "\\inside"));
  form->lvFTP->setCurrentItem(form->lvFTP->topLevelItem(0));
  testenv::Desktop().answers = {desktop::mrYes};
  form->DelFTPBtnClick();
  // The row stays because what it stands for could not be removed; the message names the path.
  EXPECT_EQ(form->lvFTP->topLevelItemCount(), 1);
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Невозможно удалить файл "_w + files::ShownPathText(file));
}

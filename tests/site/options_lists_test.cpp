// The Options dialog's list pages: file types, AutoText and code assistant, browsers and
// applications.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>

#include "editor/completion/autocomplete.h"
#include "editor/control/codeedit.h"
#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/fileassoc.h"
#include "shellapi/runwith.h"
#include "shellapi/shellservices.h"
#include "site/options/addappform.h"
#include "site/options/autotextlist.h"
#include "site/options/optionslauncher.h"
#include "site/options/runwithlists.h"
#include "site/options/runwithstore.h"
#include "tests/site/options_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_env.h"

namespace {

// The parent folder is made first because QFile creates the file but not the folders above it.
// Paths here are in the system's own form, with forward slashes. A failed open ends this helper
// alone: ASSERT_TRUE returns from the function it stands in, so the calling test goes on with the
// failure recorded.
void WriteNative(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
  return {lines.begin(), lines.end()};
}

}  // namespace

// ---- File types ----

class FileTypesTest : public OptionsTest {
 protected:
  // Two kinds, one to a line: the title, then each extension with its flags and MIME type joined
  // by "+". The table is filled before FormShow so that the page opens on it, with two extensions
  // under the first kind and one under the second.
  void SetUp() override {
    OptionsTest::SetUp();
    owner->FilesOpt.SetText(
        "Web pages;htm+1+1+1+text/html;html+0+0+1+text/html\r\n"
        "Scripts;js+1+0+0+text/javascript\r\n");
    form->FormShow();
    // Cleared after the page is filled, so that a flag seen set later comes from the test's own
    // clicks.
    Program().FileTypesChanged = false;
  }
  // The kind goes first: the extension list belongs to the chosen kind, so the second row number
  // has a meaning only after the first list has moved.
  void Select(int kind, int ext) {
    form->FileTypesList->setCurrentRow(kind);
    form->FileExtList->setCurrentRow(ext);
  }
  // Reads the dialog's working copy, not the live owner; the two differ until Apply. The result is
  // a reference into that copy, so each check calls this again instead of holding on to it.
  const TFileExtOpts& WorkExts(int kind) const {
    return form->WorkOwner().FilesOpt.Kinds[static_cast<size_t>(kind)].Exts;
  }
};

// Default belongs to one extension of a kind at a time: giving it to html has to take it from htm,
// which held it in the table SetUp wrote.
TEST_F(FileTypesTest, UpdateWithDefaultClearsTheOthersAndKeepsTheRow) {
  ASSERT_EQ(form->FileTypesList->count(), 2);
  Select(0, 1);
  EXPECT_EQ(form->ExtEd->text(), "html");
  form->DefExtChk->setChecked(true);
  form->ExtContentEd->setText("application/xhtml");
  form->ExtModBtnClick();
  ASSERT_EQ(WorkExts(0).size(), 2u);
  EXPECT_EQ(WorkExts(0)[1].Ext, "html");
  EXPECT_TRUE(WorkExts(0)[1].Default);
  EXPECT_EQ(WorkExts(0)[1].Mime, "application/xhtml");
  EXPECT_FALSE(WorkExts(0)[0].Default);
  EXPECT_EQ(form->FileExtList->currentRow(), 1);
  EXPECT_TRUE(Program().FileTypesChanged);
  // Without Default the others are left alone.
  Select(0, 0);
  form->ExtModBtnClick();
  EXPECT_TRUE(WorkExts(0)[1].Default);
  // Nothing reaches the live table before Apply.
  EXPECT_FALSE(owner->FilesOpt.Kinds[0].Exts[1].Default);
  form->ApplyBtnClick();
  EXPECT_TRUE(owner->FilesOpt.Kinds[0].Exts[1].Default);
}

// A new extension begins as an empty row, here the third, at index 2. Leaving the kind and coming
// back fills the list again from the working copy, which still holds two entries, so a row that
// was not completed disappears.
TEST_F(FileTypesTest, AddThenTypeChangeLosesTheEmptyRow) {
  Select(0, 0);
  form->AddExtBtnClick();
  EXPECT_EQ(form->FileExtList->count(), 3);
  EXPECT_EQ(form->FileExtList->currentRow(), 2);
  EXPECT_TRUE(form->ExtEd->text().isEmpty());
  form->FileTypesList->setCurrentRow(1);
  form->FileTypesList->setCurrentRow(0);
  EXPECT_EQ(form->FileExtList->count(), 2);
  EXPECT_EQ(WorkExts(0).size(), 2u);
}

TEST_F(FileTypesTest, RefusedExtensions) {
  // ";" and "+" are the separators of the stored table, as the text in SetUp shows, so an
  // extension that held one could not be read back. The empty string and a lone blank are refused
  // as well, and so is a leading point.
  for (const char* bad : {"", "a;b", "a+b", ".htm", "a|b", "h m", " "}) {
    // Messages pile up on the test desktop, so they are cleared on each turn; otherwise the count
    // of one would hold for the first bad value alone.
    testenv::Desktop().Clear();
    Select(1, 0);
    form->ExtEd->setText(bad);
    form->ExtModBtnClick();
    EXPECT_EQ(testenv::Desktop().shown.size(), 1u) << bad;
    EXPECT_EQ(WorkExts(1)[0].Ext, "js") << bad;
  }
  // Seven refused updates in a row must not mark the table as changed.
  EXPECT_FALSE(Program().FileTypesChanged);
}

// htm and html share text/html. Removing htm therefore leaves a type that html still needs, while
// the entries of other programs in the same system file must come through untouched.
TEST_F(FileTypesTest, RemoveTouchesOnlyThisProgramsEntries) {
  const QString mimeApps = QString::fromStdString(fileassoc::MimeAppsPath());
  // text/html lists this program first and another one second; text/plain belongs wholly to an
  // editor. Both foreign entries are looked for again after the removal.
  WriteNative(mimeApps, QByteArray("[Default Applications]\ntext/html=") + fileassoc::DesktopId() +
                            ";other.desktop\ntext/plain=editor.desktop\n");
  Select(0, 0);
  form->DelExtBtnClick();
  // html still opens with this program: only htm left the list.
  ASSERT_EQ(WorkExts(0).size(), 1u);
  EXPECT_EQ(WorkExts(0)[0].Ext, "html");
  const std::string text = testenv::Slurp(testenv::Win(mimeApps.toStdString()));
  EXPECT_NE(text.find("text/plain=editor.desktop"), std::string::npos);
  EXPECT_NE(text.find("other.desktop"), std::string::npos);
  const std::string entry = testenv::Slurp(testenv::Win(fileassoc::DesktopEntryPath()));
  EXPECT_NE(entry.find("MimeType="), std::string::npos);
}

// ---- AutoText and code assistant ----

// The shipped templates describe themselves to a Russian user (the keywords stay code).
TEST(AutotextListTest, ShippedTemplatesAreDescribedInRussian) {
  const QDir init(QString::fromStdString(files::ToNative(files::ProgramDir() + "init")));
  const QStringList names = init.entryList({"*.aci"}, QDir::Files);
  // Guards the loop below: with a missing or empty init folder it would run zero times and the
  // test would pass without checking a template.
  ASSERT_GE(names.size(), 12);
  for (const QString& name : names) {
    // The files are decoded from their stored form first and then cut at CRLF, the line end they
    // are expected to use.
    const QStringList lines = wintext::ToQt(wintext::FromStoredText(testenv::Slurp(
                                                testenv::Win(init.filePath(name).toStdString()))))
                                  .split(QStringLiteral("\r\n"));
    std::vector<std::string> list;
    for (const QString& line : lines) list.push_back(wintext::FromQt(line));
    const std::vector<TACitem> items = ParseAutotextList(list);
    EXPECT_FALSE(items.empty()) << name.toStdString();
    // One small Cyrillic letter is enough for a description to pass, so Latin words beside it are
    // allowed. "ё" is named apart because it lies outside the range from "а" to "я" in Unicode.
    for (const TACitem& item : items)
      EXPECT_TRUE(wintext::ToQt(item.Description).contains(QRegularExpression("[а-яё]")))
          << name.toStdString() << ": " << item.Keyword << " | " << item.Description;
  }
}

// A header holds the keyword and the description on either side of "|", and the lines up to the
// next header are the template. "[i | italic]" is followed at once by another header, so it stays
// in the list with an empty template.
TEST(AutotextListTest, ReadsAsTheEditorDoes) {
  const auto items = ParseAutotextList(
      Lines({"[b | bold]", "<b></b>", "[i | italic]", "[u | underline]", "<u></u>"}));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Keyword, "b");
  EXPECT_EQ(items[0].Description, "bold");
  EXPECT_EQ(items[0].Template, "<b></b>");
  EXPECT_EQ(items[1].Keyword, "i");
  EXPECT_EQ(items[1].Template, "");
  EXPECT_EQ(items[2].Template, "<u></u>");
}

// The entries come back sorted by keyword: tbl, br, zz in the file become br, tbl, zz. Template
// lines are joined by CRLF with none after the last, a header without "|" still makes an entry,
// and a header that ends the file is not lost.
TEST(AutotextListTest, FinalHeaderBareHeaderAndEmptyTemplateSurviveARoundTrip) {
  const auto lines = Lines({"[tbl]", "<table>", "</table>", "[br | line break]", "[zz | last]"});
  const auto items = ParseAutotextList(lines);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Keyword, "br");
  EXPECT_EQ(items[1].Keyword, "tbl");
  EXPECT_EQ(items[1].Template, "<table>\r\n</table>");
  EXPECT_EQ(items[2].Keyword, "zz");
  // Writing the entries out and parsing them again must give the same three fields for each, which
  // is what lets the page save a list it has loaded.
  const auto again = ParseAutotextList(AutotextListLines(items));
  ASSERT_EQ(again.size(), 3u);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(again[i].Keyword, items[i].Keyword);
    EXPECT_EQ(again[i].Description, items[i].Description);
    EXPECT_EQ(again[i].Template, items[i].Template);
  }
  // The page's entries are exactly the templates the editor expands.
  TCodeAutoComplete editor;
  // The editor gets the raw lines, not the parsed entries, so the two readers are compared on the
  // same input.
  editor.SetAutoCompleteList(lines);
  editor.ParseTemplates();
  EXPECT_EQ(editor.TemplateNames().size(), items.size());
}

// The user's folder wins over the init folder. When neither holds the file the bare name comes
// back without a folder, so the result alone does not promise that a file exists.
TEST(AutotextListTest, CodeAssistantLookupOrder) {
  TTypingListPlaces places;
  places.PrefFolder = testenv::FreshDir("cas-pref");
  places.InitFolder = testenv::FreshDir("cas-init");
  places.UseXHTML = false;
  EXPECT_EQ(CodeAssistantFileName(1, places), "css.cas");
  ASSERT_TRUE(WriteFileBytes(places.InitFolder + "css.cas", "{\r\ncolor\r\n"));
  EXPECT_EQ(CodeAssistantFileName(1, places), places.InitFolder + "css.cas");
  ASSERT_TRUE(WriteFileBytes(places.PrefFolder + "css.cas", "{\r\n"));
  EXPECT_EQ(CodeAssistantFileName(1, places), places.PrefFolder + "css.cas");
  // The XHTML switch changes the name looked for at index 0. Neither folder has xhtml.cas, so the
  // bare name is returned here too.
  places.UseXHTML = true;
  EXPECT_EQ(CodeAssistantFileName(0, places), "xhtml.cas");
}

class AutoTextPageTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // A fresh folder for each test: the pages save there, and a list left by an earlier test would
    // otherwise be loaded in place of the expected one.
    user->PrefFolder = testenv::FreshDir("prefs");
    user->SyntaxOpt.UseXHTML = false;
  }
};

TEST_F(AutoTextPageTest, UpdateWritesTheListAndRemoveToo) {
  // The file lists b before a on purpose; the page shows a first, so rows follow the sorted
  // entries and not the order in the file.
  ASSERT_TRUE(WriteFileBytes(user->PrefFolder + "css.aci", "[b | bold]\r\nb{}\r\n[a | all]\r\n"));
  form->LangListAC->setCurrentRow(1);
  ASSERT_EQ(form->ACKeyList->count(), 2);
  EXPECT_EQ(form->ACKeyList->item(0)->text(), "a");
  form->ACAddBtnClick();
  form->ACUpgBtnClick();  // an empty keyword is refused
  EXPECT_EQ(testenv::Desktop().shown.size(), 1u);
  form->KeywACEd->setText("c");
  form->DescrACEd->setText("colour");
  form->ACMemo->SetText("color: |;");
  form->ACUpgBtnClick();
  EXPECT_EQ(form->ACKeyList->currentItem()->text(), "c");
  // The list is loaded again through the usual lookup, which proves that Update wrote it to disk
  // without Apply. Sorting puts c after a and b, at index 2, and the "|" inside its template is
  // kept as text.
  auto saved = ParseAutotextList(*LoadAutoTextList(1, false, ProgramTypingListPlaces()));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[2].Keyword, "c");
  EXPECT_EQ(saved[2].Template, "color: |;");
  // Row 0 is a. Once it is removed the file holds b and c, so b moves to the front.
  form->ACKeyList->setCurrentRow(0);
  form->ACDelBtnClick();
  saved = ParseAutotextList(*LoadAutoTextList(1, false, ProgramTypingListPlaces()));
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].Keyword, "b");
}

// In the file the first line holds the triggers and the rest are the items. With no triggers that
// line must still be written, empty, or "alert" would be read as the triggers and vanish from the
// list.
TEST_F(AutoTextPageTest, CodeAssistantSaveWithEmptyTriggersKeepsTheItems) {
  form->LangListCA->setCurrentRow(2);
  form->KeywCAEd->clear();
  form->CAListEd->setPlainText("alert\nconfirm");
  form->CASaveBtnClick();
  EXPECT_EQ(testenv::Slurp(user->PrefFolder + "js.cas"), "\r\nalert\r\nconfirm\r\n");
  // Going to another language and back makes the page show the list afresh, so the checks below do
  // not just see what was typed.
  form->LangListCA->setCurrentRow(1);
  form->LangListCA->setCurrentRow(2);
  EXPECT_TRUE(form->KeywCAEd->text().isEmpty());
  EXPECT_EQ(form->CAListEd->toPlainText(), "alert\nconfirm");
  form->KeywCAEd->setText(".");
  form->CASaveBtnClick();
  EXPECT_EQ(testenv::Slurp(user->PrefFolder + "js.cas"), ".\r\nalert\r\nconfirm\r\n");
}

TEST_F(AutoTextPageTest, SavesFollowTheLiveIndivisibleSetup) {
  // Checked in the dialog but not applied: both lists still go to the user's folder.
  form->AdmAllProfChk->setChecked(true);
  form->LangListCA->setCurrentRow(1);
  form->CAListEd->setPlainText("color");
  form->CASaveBtnClick();
  EXPECT_TRUE(FileExists(user->PrefFolder + "css.cas"));
  // The same for AutoText. No template is typed: a keyword is enough for the entry to be saved.
  form->LangListAC->setCurrentRow(1);
  form->ACAddBtnClick();
  form->KeywACEd->setText("x");
  form->ACUpgBtnClick();
  EXPECT_TRUE(FileExists(user->PrefFolder + "css.aci"));
}

// The list file cannot hold a keyword with a blank nor a template line starting with "[": such
// an entry is refused with a message and the file keeps what it held.
TEST_F(AutoTextPageTest, KeptAutoTextOnlyWhatTheListFileHolds) {
  const std::string file = user->PrefFolder + "css.aci";
  const std::string before = "[b | bold]\r\nb{}\r\n";
  ASSERT_TRUE(WriteFileBytes(file, before));
  struct Case {
    const char* keyword;
    const char* text;
    const char* message;
  } cases[] = {
      {"my tag", "x", "Ключевое слово не может содержать пробелы"},
      {"my\ttag", "x", "Ключевое слово не может содержать пробелы"},
      {"tag", "a {\n[data-x] {}\n}", "Строка шаблона не может начинаться с \"[\""},
  };
  form->LangListAC->setCurrentRow(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    testenv::Desktop().Clear();
    // Row 0 is the stored entry b, so each case tries to overwrite an existing entry. The file is
    // then compared byte for byte with what it held before.
    form->ACKeyList->setCurrentRow(0);
    form->KeywACEd->setText(c.keyword);
    form->ACMemo->SetText(c.text);
    form->ACUpgBtnClick();
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
    EXPECT_EQ(testenv::Desktop().shown[0].text, std::string(c.message));
    EXPECT_EQ(testenv::Slurp(file), before);
    // The refused keyword stays in its field, where the user can correct it.
    EXPECT_EQ(form->KeywACEd->text(), QString(c.keyword));
  }
  // A "[" inside a line is held whole.
  form->KeywACEd->setText("tag");
  form->ACMemo->SetText("a[href] {}");
  form->ACUpgBtnClick();
  const auto saved = ParseAutotextList(*LoadAutoTextList(1, false, ProgramTypingListPlaces()));
  // One entry and not two: Update replaced the selected b with tag instead of adding a row.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].Keyword, "tag");
  EXPECT_EQ(saved[0].Template, "a[href] {}");
}

// Empty lines of a template come back from the list file where they were typed: first and
// inside.
TEST_F(AutoTextPageTest, SaidRightEmptyTemplateLinesComeBack) {
  // One empty line in front, two in front, and one in the middle. A reader that dropped or trimmed
  // empty lines would fail at least one of these.
  const char* const templates[] = {"\r\n<br>|", "\r\n\r\n<hr>", "<p>\r\n\r\n</p>"};
  form->LangListAC->setCurrentRow(1);
  for (const char* text : templates) {
    SCOPED_TRACE(text);
    form->ACAddBtnClick();
    form->KeywACEd->setText("t");
    form->ACMemo->SetText(text);
    form->ACUpgBtnClick();
    ASSERT_TRUE(testenv::Desktop().shown.empty());
    const auto saved = ParseAutotextList(*LoadAutoTextList(1, false, ProgramTypingListPlaces()));
    // Found by keyword, since the place of an entry in the sorted list depends on its neighbours.
    const auto t = std::ranges::find(saved, std::string("t"), &TACitem::Keyword);
    ASSERT_NE(t, saved.end());
    EXPECT_EQ(t->Template, text);
    // The removal below acts on the current row, so the test first makes sure that it is t. Each
    // turn then starts without the entry of the one before.
    ASSERT_EQ(form->ACKeyList->currentItem()->text(), "t");
    form->ACDelBtnClick();
  }
}

// ---- Browsers and applications ----

class RunWithTest : public OptionsTest {
 protected:
  // Everything that could feed the browser list is cleared before the base SetUp: the stored
  // lists, the system's application entries, the user's own entries and the default browser
  // setting. Done afterwards, the dialog could already have picked up browsers of the machine that
  // runs the tests.
  void SetUp() override {
    TRegistry().DeleteKey(std::string("\\Software\\Quorvane\\Brindlepress\\BPX4\\RunWith"));
    TRegistry().DeleteKey(std::string("\\Software\\Quorvane\\Brindlepress\\BPX4\\RunWith2"));
    // The page detects browsers when none are stored: no applications but the test's own, and
    // no default browser.
    env.Set("XDG_DATA_DIRS", files::ToNative(testenv::FreshDir("runwith-system-data")).c_str());
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications")
        .removeRecursively();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  "/mimeapps.list");
    OptionsTest::SetUp();
  }
  // The two lists in the hooks are shared by the whole process, so they are emptied for the next
  // test, after the base has finished with the dialog.
  void TearDown() override {
    OptionsTest::TearDown();
    RunWithHooks().Browsers.clear();
    RunWithHooks().Apps.clear();
  }
  // Queues an answer for the next Tool properties dialog, so it has to come before the click that
  // opens it. It fills the fields and returns Accepted without pressing OK, which means that the
  // checks behind the OK button do not run. The entry is captured by value because the answer is
  // used after this function has returned.
  static void AnswerTool(const TRunWithEntry& entry) {
    testenv::Desktop().modalAnswers.push_back([entry](QDialog& dialog) {
      static_cast<TAddAppForm&>(dialog).SetEntry(entry);
      return static_cast<int>(QDialog::Accepted);
    });
  }

  testenv::ScopedEnv env;
};

TEST_F(RunWithTest, StoreRoundTripSkipsRowsWithoutTitle) {
  // "2" names the list of applications; the browsers are stored under an empty name. The middle
  // row has a program but no title, so two of the three rows come back.
  ASSERT_TRUE(SaveRunWithList("2", {{"Edit", "\\usr\\bin\\ed", "\\tmp\\", "-x %1"},
                                    {"", "\\usr\\bin\\vi", "", ""},
                                    {"View", "\\usr\\bin\\less", "", ""}}));
  EXPECT_TRUE(form->LoadRunWithList("2"));
  ASSERT_EQ(RunWithHooks().Apps.size(), 2u);
  EXPECT_EQ(RunWithHooks().Apps[0].Params, "-x %1");
  EXPECT_EQ(RunWithHooks().Apps[0].Folder, "\\tmp\\");
  EXPECT_EQ(RunWithHooks().Apps[1].Title, "View");
  EXPECT_EQ(form->lvApps->topLevelItemCount(), 2);
  // Nothing is stored under "3", and the result says so.
  EXPECT_FALSE(form->LoadRunWithList("3"));
}

TEST_F(RunWithTest, AddThenCancelStoresNothingAndApplyStoresOnce) {
  form->FormShow();
  AnswerTool({"Ed", "\\usr\\bin\\ed", "", ""});
  form->AddAppBtn->click();
  EXPECT_EQ(form->lvApps->topLevelItemCount(), 1);
  form->CancelBtnClick();
  form->FormShow();
  // Opening the dialog again after Cancel rebuilds the list from the store, and the row added
  // before is gone.
  EXPECT_EQ(form->lvApps->topLevelItemCount(), 0);
  form->ApplyBtnClick();
  EXPECT_TRUE(ReadRunWithList("2").empty());

  AnswerTool({"Ed", "\\usr\\bin\\ed", "", ""});
  form->AddAppBtn->click();
  int rebuilt = 0;
  // The hook captures a local counter by reference, so it has to be taken off before the test
  // ends.
  RunWithHooks().ListsChanged = [&] { ++rebuilt; };
  form->ApplyBtnClick();
  EXPECT_EQ(ReadRunWithList("2").size(), 1u);
  EXPECT_EQ(RunWithHooks().Apps.size(), 1u);
  form->ApplyBtnClick();  // the flag was cleared
  RunWithHooks().ListsChanged = nullptr;
  EXPECT_EQ(rebuilt, 1);
}

// "OK" in Tool properties: a row without a title takes its program's name, a row without a
// program is refused; either way nothing vanishes at Apply.
TEST_F(RunWithTest, KeptApplicationAddedWithoutATitle) {
  form->FormShow();
  // Unlike AnswerTool, this presses the real OK button, so the dialog's own checks decide. The
  // outcome goes out through a pointer because the answer runs later, inside the click on Add.
  const auto answer = [](const TRunWithEntry& entry, bool* accepted) {
    testenv::Desktop().modalAnswers.push_back([entry, accepted](QDialog& dialog) {
      dialog.show();
      static_cast<TAddAppForm&>(dialog).SetEntry(entry);
      dialog.findChild<QPushButton*>("OkBtn")->click();
      *accepted = dialog.result() == QDialog::Accepted;
      dialog.hide();
      return dialog.result();
    });
  };
  bool accepted = false;
  // With no program given, OK shows a message and the dialog is not accepted, so Add puts no row
  // in the list.
  answer({"", "", "", ""}, &accepted);
  form->AddAppBtn->click();
  EXPECT_FALSE(accepted);
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, "Укажите программу"_w);
  EXPECT_EQ(form->lvApps->topLevelItemCount(), 0);

  answer({"", "\\usr\\bin\\gimp", "", "%1"}, &accepted);
  form->AddAppBtn->click();
  EXPECT_TRUE(accepted);
  form->ApplyBtnClick();
  const auto stored = ReadRunWithList("2");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Title, "gimp");
  EXPECT_EQ(form->lvApps->topLevelItemCount(), 1);
}

// A program path without a name part is a folder, refused aloud; a program whose whole name is
// an extension (".runner") keeps that name as its title. Whatever OK takes survives Apply.
TEST_F(RunWithTest, SaidRightAProgramPathWithoutANameIsRefusedOrTitledByItsName) {
  form->FormShow();
  const std::string tools = testenv::FreshDir("tools");
  ASSERT_TRUE(WriteFileBytes(tools + ".runner", "#!/bin/sh\n"));
  struct Case {
    std::string program;
    bool accepted;
    std::string title;
  };
  // The first path ends in a backslash and has no name part. The second does end in a name, yet
  // that name is a folder on disk, so looking at the text of the path would not be enough. The
  // third is a real file whose name begins with a point.
  const Case cases[] = {{tools, false, ""},
                        {ExcludeTrailingBackslash(tools), false, ""},
                        {tools + ".runner", true, ".runner"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    testenv::Desktop().Clear();
    bool accepted = false;
    // Capturing by reference is fine here: the answer runs during the click below, while this
    // turn's variables still exist.
    testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
      dialog.show();
      static_cast<TAddAppForm&>(dialog).SetEntry({"", c.program, "", ""});
      dialog.findChild<QPushButton*>("OkBtn")->click();
      accepted = dialog.result() == QDialog::Accepted;
      dialog.hide();
      return dialog.result();
    });
    form->AddAppBtn->click();
    EXPECT_EQ(accepted, c.accepted);
    ASSERT_EQ(testenv::Desktop().shown.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(
          testenv::Desktop().shown[0].text,
          files::ShownPathText(c.program) + " - это папка, а не программа. Укажите программу"_w);
    }
  }
  form->ApplyBtnClick();
  const auto stored = ReadRunWithList("2");
  // Of the three attempts the accepted one alone reaches the store.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Title, ".runner");
  EXPECT_EQ(form->lvApps->topLevelItemCount(), 1);
}

// "One." is shown as "One": a browser's title loses its final point. Editing then replaces row 0
// where it stands, so Two stays second and the count stays at two.
TEST_F(RunWithTest, EditReplacesTheRowInPlaceAndBrowserTitlesLoseAFinalPoint) {
  AnswerTool({"One.", "\\bin\\one", "", ""});
  form->AddBrowsBtn->click();
  AnswerTool({"Two", "\\bin\\two", "", ""});
  form->AddBrowsBtn->click();
  EXPECT_EQ(form->lvBrowsers->topLevelItem(0)->text(0), "One");
  form->lvBrowsers->setCurrentItem(form->lvBrowsers->topLevelItem(0));
  AnswerTool({"Uno", "\\bin\\uno", "", "%1"});
  form->EdBrowsBtn->click();
  ASSERT_EQ(form->lvBrowsers->topLevelItemCount(), 2);
  EXPECT_EQ(form->lvBrowsers->topLevelItem(0)->text(0), "Uno");
  // Read back through RunRows, since the parameters must be replaced along with the visible title.
  EXPECT_EQ(form->RunRows(form->lvBrowsers)[0].Params, "%1");
}

TEST_F(RunWithTest, AutoDetectReadsTheWebBrowserEntries) {
  const QString data =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications/";
  WriteNative(data + "fox.desktop",
              "[Desktop Entry]\nType=Application\nName=Fox\nExec=/opt/fox/fox %u\n"
              "Categories=Network;WebBrowser;\n");
  // This entry runs the same program as Fox, with a quoted path and an option. It gets no row of
  // its own, so one program does not appear twice.
  WriteNative(data + "foxp.desktop",
              "[Desktop Entry]\nType=Application\nName=Fox Private\nExec=\"/opt/fox/fox\" -p\n"
              "Categories=WebBrowser;\n");
  WriteNative(data + "zed.desktop",
              "[Desktop Entry]\nType=Application\nName=Zed\nExec=/opt/zed/zed %U\n"
              "Categories=WebBrowser;\n");
  // An application without the WebBrowser category, which must be left out.
  WriteNative(data + "mail.desktop",
              "[Desktop Entry]\nType=Application\nName=Mail\nExec=/usr/bin/mail\n"
              "Categories=Network;Email;\n");
  // Zed is named as the handler for http, which puts it first in the result, ahead of Fox.
  WriteNative(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list",
      "[Default Applications]\nx-scheme-handler/http=zed.desktop;\n");
  const std::vector<TRunWithEntry> rows = DetectBrowsers();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Title, "Zed");
  // The path is the program alone: "%U" from the Exec line is cut off, and the folder is the part
  // before the name, with its final slash.
  EXPECT_EQ(rows[0].Path, files::FromNative("/opt/zed/zed"));
  EXPECT_EQ(rows[0].Folder, files::FromNative("/opt/zed/"));
  EXPECT_EQ(rows[1].Title, "Fox");

  // Detection from the page replaces the list, stores nothing, and twice gives the same rows.
  for (int pass = 0; pass < 2; ++pass) {
    // The button asks before it replaces the list, so each pass needs its own Yes.
    testenv::Desktop().answers.push_back(desktop::mrYes);
    form->Button4->click();
    EXPECT_EQ(form->lvBrowsers->topLevelItemCount(), 2);
    EXPECT_EQ(RunWithHooks().Browsers.size(), 2u);
  }
  form->ApplyBtnClick();
  // Rows that were detected do not count as the user's own, so Apply leaves the store empty and
  // the next start can detect again.
  EXPECT_TRUE(ReadRunWithList("").empty());
}

// The start takes the stored lists, or the installed browsers when none is stored (their titles
// as the page shows them), without making the dialog.
TEST_F(RunWithTest, StartTakesTheStoredListsOrDetectsTheBrowsers) {
  WriteNative(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  "/applications/fox.desktop",
              "[Desktop Entry]\nType=Application\nName=Fox Inc.\nExec=/opt/fox/fox %u\n"
              "Categories=WebBrowser;\n");
  ASSERT_TRUE(SaveRunWithList("2", {{"Edit", "\\usr\\bin\\ed", "\\tmp\\", "-x %1"}}));
  // No dialog is opened in this test: the launcher is made first, and the lists are then loaded
  // through the "LoadOptions" entry.
  const TOptionsLauncher launcher;
  int rebuilt = 0;
  RunWithHooks().ListsChanged = [&] { ++rebuilt; };
  struct TCase {
    std::vector<TRunWithEntry> stored;
    const char* title;
  };
  // The order of the cases matters. The first needs an empty store and detects Fox, whose "Fox
  // Inc." loses its point; the second stores a list, which then remains. A stored title is taken
  // as it is, so "Mine." keeps its point.
  for (const TCase& c :
       {TCase{{}, "Fox Inc"}, TCase{{{"Mine.", "\\bin\\mine", "", ""}}, "Mine."}}) {
    SCOPED_TRACE(c.title);
    if (!c.stored.empty()) {
      ASSERT_TRUE(SaveRunWithList("", c.stored));
    }
    Launchers()["LoadOptions"](TLaunchPlace{});
    ASSERT_EQ(RunWithHooks().Browsers.size(), 1u);
    EXPECT_EQ(RunWithHooks().Browsers[0].Title, c.title);
    ASSERT_EQ(RunWithHooks().Apps.size(), 1u);
    EXPECT_EQ(RunWithHooks().Apps[0].Params, "-x %1");
  }
  RunWithHooks().ListsChanged = nullptr;
  // One notice for each of the two loads, although each load fills both lists.
  EXPECT_EQ(rebuilt, 2);
  EXPECT_EQ(launcher.Dialog(), nullptr);
}

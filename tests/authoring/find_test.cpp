// The find dialog over a page, the open pages and the project; the advanced dialog; histories.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include "authoring/find/advfindform.h"
#include "authoring/find/findform.h"
#include "editor/control/codeedit.h"
#include "flatcombo/combobox.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using testenv::Desktop;

// The bytes of a Windows-1251 file holding the text.
std::string Cp1251(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

class FindTest : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    page.SetText("one ab two ab\r\nab end");
    page.SetCaretXY({1, 1});
    shell.activeEditor = &page;
  }
  void Type(const std::string& find, const std::string& replace = "") {
    form.FindTextBox->setCurrentText(wintext::ToQt(find));
    form.ReplaceTextBox->setCurrentText(wintext::ToQt(replace));
  }
  std::string LastMessage() const {
    return Desktop().shown.empty() ? "" : Desktop().shown.back().text;
  }
  // A project whose files cover the line-break styles, a picture and a missing file.
  void MakeProject() {
    MakeSite();
    crlf = &AddFile("", "", "crlf.htm", "ab ab ab\r\nx\r\n");
    lf = &AddFile("cgi", "", "run.pl", "#!/bin/perl\nprint 'ab';\n", 6);
    cr = &AddFile("", "", "cr.txt", "ab\rab", 10);
    unterminated = &AddFile("", "", "end.css", "aaa", 1);
    cyrillic = &AddFile("", "", "ru.htm", Cp1251("Привет ab\r\n"));
    none = &AddFile("", "", "none.htm", "nothing here\n");
    picture = &AddFile("", "", "pic.gif", "GIF89a ab", 11);
    TUnit& gone = AddFile("", "", "gone.htm", "ab");
    DeleteFile(gone.FullPath);
    form.Pages->setCurrentIndex(1);
    form.FormShow();
    form.AllProjChk->setChecked(true);
  }

  TMyEdit page;
  TFindForm form;
  TUnit *crlf, *lf, *cr, *unterminated, *cyrillic, *none, *picture;
};

TEST_F(FindTest, FindSelectsAndReplaceReplacesThatHit) {
  Type("ab", "XY");
  form.FindBtnClick();
  EXPECT_TRUE(form.FFound);
  EXPECT_EQ(page.GetSelText(), "ab");
  form.ReplaceBtnClick();
  EXPECT_EQ(page.GetText(), "one XY two ab\r\nab end");
  EXPECT_FALSE(form.FFound);
  // Without a find first, the next hit from the caret.
  form.ReplaceBtnClick();
  EXPECT_EQ(page.GetText(), "one XY two XY\r\nab end");
}

TEST_F(FindTest, ReplaceAllCountsAndBackwardsFindsTheEarlierHit) {
  Type("ab", "c");
  form.ReplaceAllChk->setChecked(true);
  form.ReplaceBtnClick();
  EXPECT_EQ(page.GetText(), "one c two c\r\nc end");
  EXPECT_EQ(LastMessage(), "Произведено замен: 3"_w);

  page.SetText("c1 c2");
  page.SetCaretXY({6, 1});
  Type("c");
  form.BackwardChk->setChecked(true);
  form.FindBtnClick();
  EXPECT_EQ(page.CaretXY().Char, 4);
  Type("zz");
  form.FindBtnClick();
  EXPECT_FALSE(form.FFound);
  EXPECT_EQ(LastMessage(), "Искомый текст не найден."_w);
}

// Replace all takes every hit of the page, those before the caret and a highlighted one too,
// on the local tab and in every open page.
TEST_F(FindTest, WorkingDayReplaceAllTakesHitsBeforeTheCaret) {
  for (const int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    page.SetText("one ab two ab\r\nab end");
    // The last hit highlighted, the caret at its end.
    page.SetCaretAndSelection({3, 2}, {1, 2}, {3, 2});
    Type("ab", "c");
    form.Pages->setCurrentIndex(tab);
    form.ReplaceAllChk->setChecked(true);
    form.ReplaceBtnClick();
    EXPECT_EQ(page.GetText(), "one c two c\r\nc end");
    EXPECT_EQ(LastMessage(), "Произведено замен: 3"_w);
  }
}

TEST_F(FindTest, ThePromptSkipsAndReplacesAsAnswered) {
  page.OnReplaceText = [](TCustomCodeEdit*, const std::string&, const std::string&, int, int,
                          TCodeReplaceAction& action) {
    action = desktop::Get().Message("?", "", desktop::Icon::Question, 0, 0) == desktop::mrYes
                 ? raReplace
                 : raSkip;
  };
  Desktop().answers = {desktop::mrNo, desktop::mrYes, desktop::mrNo};
  Type("ab", "Z");
  form.ReplaceAllChk->setChecked(true);
  form.PromptChk->setChecked(true);
  form.ReplaceBtnClick();
  EXPECT_EQ(page.GetText(), "one ab two Z\r\nab end");
}

TEST_F(FindTest, AllOpenPagesListEveryHit) {
  form.Pages->setCurrentIndex(1);
  page.Document().SetFileName("C:\\site\\index.htm");
  Type("ab");
  form.FindBtnClick();
  EXPECT_EQ(shell.messages, std::vector<std::string>(3, "Finding \"ab\" in \"index.htm\""));
  EXPECT_EQ(shell.places,
            (std::vector<std::string>{"C:\\site\\index.htm:1:5", "C:\\site\\index.htm:1:12",
                                      "C:\\site\\index.htm:2:1"}));
}

TEST_F(FindTest, ProjectReplaceWritesOnlyFilesWithHitsAndKeepsTheirBytes) {
  MakeProject();
  const auto noneStamp = files::StampOf(none->FullPath);
  const auto pictureBytes = testenv::Slurp(picture->FullPath);
  Type("ab", "xyz");
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();
  EXPECT_EQ(testenv::Slurp(crlf->FullPath), "xyz xyz xyz\r\nx\r\n");
  EXPECT_EQ(testenv::Slurp(lf->FullPath), "#!/bin/perl\nprint 'xyz';\n");
  EXPECT_EQ(testenv::Slurp(cr->FullPath), "xyz\rxyz");
  EXPECT_EQ(testenv::Slurp(cyrillic->FullPath), Cp1251("Привет xyz\r\n"));
  EXPECT_EQ(files::StampOf(none->FullPath), noneStamp);
  EXPECT_EQ(testenv::Slurp(picture->FullPath), pictureBytes);
  EXPECT_EQ(LastMessage(), "Произведено замен: 7"_w);
  EXPECT_TRUE(project->Modified);

  Type("aa", "b");
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();
  EXPECT_EQ(testenv::Slurp(unterminated->FullPath), "ba");
}

TEST_F(FindTest, ProjectReplaceKeepsUtf8PagesInUtf8AndLeavesMalformedOnesAlone) {
  MakeSite();
  const std::string meta = "<meta charset=\"utf-8\">";
  TUnit& utf8 = AddFile("", "", "utf8.htm", meta + "Привет ab ✓\r\n");
  TUnit& mixed = AddFile("", "", "mixed.htm", meta + Cp1251("Привет ab"));
  form.Pages->setCurrentIndex(1);
  form.FormShow();
  form.AllProjChk->setChecked(true);
  Type("ab", "Жук"_w);
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();
  EXPECT_EQ(testenv::Slurp(utf8.FullPath), meta + "Привет Жук ✓\r\n");
  EXPECT_EQ(testenv::Slurp(mixed.FullPath), meta + Cp1251("Привет ab"));
  EXPECT_EQ(LastMessage(), "Произведено замен: 1"_w);
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_NE(shell.messages.back().find(files::ShownPathText(mixed.FullPath)), std::string::npos);
}

// Files that declare no charset: the bytes tell UTF-8 from Windows-1251, and each is found in
// its letters and written back in its own encoding.
TEST_F(FindTest, TrueBytesProjectReplaceReadsUndeclaredPagesByTheirBytes) {
  MakeSite();
  TUnit& utf8 = AddFile("Папка"_w, "", "utf8.htm", "<p>Привет ✓ мир</p>\r\n");
  TUnit& win = AddFile("Папка"_w, "", "win.htm", Cp1251("<p>Привет мир</p>\r\n"));
  form.Pages->setCurrentIndex(1);
  form.FormShow();
  form.AllProjChk->setChecked(true);
  Type("Привет"_w, "Жук"_w);
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();
  EXPECT_EQ(testenv::Slurp(utf8.FullPath), "<p>Жук ✓ мир</p>\r\n");
  EXPECT_EQ(testenv::Slurp(win.FullPath), Cp1251("<p>Жук мир</p>\r\n"));
  EXPECT_EQ(LastMessage(), "Произведено замен: 2"_w);
}

// "✓" typed into the find box replaces that character only, in the page and in every page of the
// project (UTF-8 and Windows-1251 ones), never a "?".
TEST_F(FindTest, UnicodeInsideReplaceTakesTheTypedCharacterOnly) {
  page.SetText("<?php ✓ page.php?id=1 ✓✔ Жук");
  Type("✓", "+");
  form.ReplaceAllChk->setChecked(true);
  form.ReplaceBtnClick();
  EXPECT_EQ(page.GetText(), "<?php + page.php?id=1 +✔ Жук");
  EXPECT_EQ(LastMessage(), "Произведено замен: 2"_w);
  Type("жук", "ü");
  form.ReplaceBtnClick();
  EXPECT_EQ(page.GetText(), "<?php + page.php?id=1 +✔ ü");

  MakeSite();
  const std::string meta = "<meta charset=\"utf-8\">";
  TUnit& utf8 = AddFile("", "", "utf8.php", meta + "<?php ✓ ?> a.php?id=1 ✓\r\n");
  TUnit& win = AddFile("", "", "win.htm", Cp1251("<p>Жук? ✓</p>\r\n"));  // "?" for the ✓
  const auto winStamp = files::StampOf(win.FullPath);
  form.Pages->setCurrentIndex(1);
  form.FormShow();
  form.AllProjChk->setChecked(true);
  Type("✓", "+");
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();
  EXPECT_EQ(testenv::Slurp(utf8.FullPath), meta + "<?php + ?> a.php?id=1 +\r\n");
  EXPECT_EQ(files::StampOf(win.FullPath), winStamp);
  EXPECT_EQ(LastMessage(), "Произведено замен: 2"_w);
}

TEST_F(FindTest, ProjectFindListsHitsAtTheirColumns) {
  MakeProject();
  Type("ab");
  form.FindBtnClick();
  EXPECT_EQ(LastMessage(), "Всего найдено: 7"_w);
  ASSERT_GE(shell.places.size(), 3u);
  EXPECT_EQ(shell.places[0], crlf->FullPath + ":1:1");
  EXPECT_EQ(shell.places[1], crlf->FullPath + ":1:4");
  EXPECT_EQ(shell.messages[0],
            "Finding \"ab\" in \"" + files::ShownPathText(crlf->FullPath) + "\"");
  EXPECT_FALSE(project->Modified);
}

TEST_F(FindTest, CancelChangesNothingAndAReadOnlyFileIsReported) {
  MakeProject();
  Type("ab", "q");
  Desktop().answers = {desktop::mrCancel};
  form.ReplaceBtnClick();
  EXPECT_EQ(testenv::Slurp(crlf->FullPath), "ab ab ab\r\nx\r\n");

  const std::string nativeLf = files::ToNative(lf->FullPath);
  chmod(nativeLf.c_str(), 0755);
  const std::string nativeCr = files::ToNative(cr->FullPath);
  chmod(nativeCr.c_str(), 0444);
  Desktop().answers = {desktop::mrOk};
  form.ReplaceBtnClick();
  chmod(nativeCr.c_str(), 0644);
  EXPECT_EQ(testenv::Slurp(cr->FullPath), "ab\rab");
  EXPECT_EQ(testenv::Slurp(crlf->FullPath), "q q q\r\nx\r\n");
  struct stat info {};
  ASSERT_EQ(stat(nativeLf.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  EXPECT_EQ(LastMessage(), "Произведено замен: 5"_w);
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_NE(shell.messages.back().find(files::ShownPathText(cr->FullPath)), std::string::npos);
}

TEST_F(FindTest, HistoriesKeepTwentyDistinctTextsNewestLast) {
  for (int i = 1; i <= 21; ++i) {
    Type("t" + std::to_string(i));
    form.UpdateHistories();
  }
  Type("t21");
  form.UpdateHistories();
  ASSERT_EQ(form.FindTextBox->count(), 20);
  EXPECT_EQ(form.FindTextBox->itemText(0), "t2");
  EXPECT_EQ(form.FindTextBox->itemText(19), "t21");
  EXPECT_FALSE(TFindForm::IsNewHistoryText("t5", *form.FindTextBox));
  EXPECT_TRUE(TFindForm::IsNewHistoryText("T5", *form.FindTextBox));
  TFindForm again;
  EXPECT_EQ(again.FindTextBox->count(), 20);
}

TEST_F(FindTest, AdvancedChecksComeBeforeAnythingIsRead) {
  MakeProject();
  TAdvFindForm adv;
  EXPECT_FALSE(adv.RunFindReplace(false));
  EXPECT_EQ(LastMessage(), "Не указан текст для поиска"_w);
  adv.FindEd->SetText("ab");
  EXPECT_FALSE(adv.RunFindReplace(false));
  EXPECT_EQ(LastMessage(), "Ни один из корней не выбран"_w);
  adv.SetRootChecked(0, true);
  EXPECT_FALSE(adv.RunFindReplace(false));
  EXPECT_EQ(LastMessage(), "Требуется выбрать хотя бы один тип файла!"_w);
}

// The power search names each file with a hit in Russian.
TEST_F(FindTest, WorkingDayAdvancedHitMessageIsRussian) {
  MakeProject();
  TAdvFindForm adv;
  adv.SetRootChecked(0, true);
  for (int type = 0; type < adv.TypeList->count(); ++type)
    adv.TypeList->item(type)->setCheckState(Qt::Checked);
  adv.FindEd->SetText("ab");
  EXPECT_TRUE(adv.RunFindReplace(false));
  ASSERT_FALSE(shell.messages.empty());
  EXPECT_EQ(shell.messages[0].rfind("Найдено в \""_w, 0), 0u) << shell.messages[0];
}

// The tree shows a root whose folder is gone: so does the root list, and a search there finds
// nothing quietly.
TEST_F(FindTest, AdvancedListsRootsWhoseFolderIsGoneAndFindsNothingThere) {
  MakeProject();
  std::filesystem::remove_all(NativeRoot());
  ASSERT_FALSE(DirectoryExists(root->FullFolder));
  Desktop().shown.clear();
  TAdvFindForm adv;
  ASSERT_EQ(adv.RootBox->Items().Count(), 1);
  EXPECT_EQ(adv.RootBox->Items().Text(0), "WWW");
  adv.SetRootChecked(0, true);
  adv.TypeList->item(11)->setCheckState(Qt::Checked);
  adv.FindEd->SetText("ab");
  for (const bool replace : {false, true}) {
    Desktop().answers = {desktop::mrOk};
    EXPECT_TRUE(adv.RunFindReplace(replace));
    EXPECT_EQ(LastMessage(), (replace ? "Произведено замен: 0"_w : "Всего найдено: 0"_w));
  }
  EXPECT_EQ(Desktop().shown.size(), 2u);  // the two counts: nothing to change asks nothing
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_FALSE(DirectoryExists(root->FullFolder));
}

TEST_F(FindTest, AdvancedReplaceHonoursTypesFoldersAndExpressions) {
  MakeProject();
  TAdvFindForm adv;
  adv.SetRootChecked(0, true);
  adv.TypeList->item(11)->setCheckState(Qt::Checked);  // (Все)
  adv.FoldersChk->setChecked(false);
  adv.FindEd->SetText("ab");
  adv.ReplEd->SetText("xyz");
  Desktop().answers = {desktop::mrOk};
  EXPECT_TRUE(adv.RunFindReplace(true));
  EXPECT_EQ(testenv::Slurp(crlf->FullPath), "xyz xyz xyz\r\nx\r\n");
  EXPECT_EQ(testenv::Slurp(lf->FullPath), "#!/bin/perl\nprint 'ab';\n");  // in a folder
  EXPECT_EQ(testenv::Slurp(picture->FullPath), "GIF89a ab");
  EXPECT_EQ(LastMessage(), "Произведено замен: 6"_w);

  adv.RegularChk->setChecked(true);
  adv.FindEd->SetText("x[yz]+");
  adv.ReplEd->SetText("Q");
  Desktop().answers = {desktop::mrOk};
  adv.RunFindReplace(true);
  EXPECT_EQ(testenv::Slurp(crlf->FullPath), "Q Q Q\r\nx\r\n");
}

// What a project-wide replace does to a page with unsaved edits after "Нет" to saving first.
class KeptFindTest : public FindTest {
 protected:
  // The page of the crlf file, open with words typed and not saved.
  void EditCrlfPage() {
    ASSERT_TRUE(WriteFileBytes(crlf->FullPath, "ab ab ab\r\nx\r\n"));
    ASSERT_TRUE(page.Document().Load(crlf->FullPath, false));
    page.FUnitIndex = crlf->Index;
    page.FRootIndex = crlf->RootIndex;
    page.SetCaretXY({1, 2});
    page.SetSelText("typed ab ");
    ASSERT_TRUE(page.Modified());
  }
};

TEST_F(KeptFindTest, NoToSavingFirstReplacesInThePageUndoablyAndLeavesItsFile) {
  // Each dialog asks "change the whole project?" (OK) and then whether to save first (No).
  const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
      {"find dialog",
       [this] {
         Type("ab", "xyz");
         form.ReplaceBtnClick();
       }},
      {"power replace",
       [] {
         TAdvFindForm adv;
         adv.SetRootChecked(0, true);
         adv.TypeList->item(11)->setCheckState(Qt::Checked);
         adv.FindEd->SetText("ab");
         adv.ReplEd->SetText("xyz");
         adv.RunFindReplace(true);
       }},
  };
  MakeProject();
  for (const auto& [name, replace] : dialogs) {
    SCOPED_TRACE(name);
    EditCrlfPage();
    Desktop().answers = {desktop::mrOk, desktop::mrNo};
    replace();
    EXPECT_EQ(testenv::Slurp(crlf->FullPath), "ab ab ab\r\nx\r\n");
    EXPECT_EQ(page.GetText(), "xyz xyz xyz\r\ntyped xyz x\r\n");
    EXPECT_TRUE(page.Modified());
    EXPECT_EQ(testenv::Slurp(lf->FullPath), "#!/bin/perl\nprint 'xyz';\n");  // not open
    page.Undo();
    EXPECT_EQ(page.GetText(), "ab ab ab\r\ntyped ab x\r\n");
  }
}

// A project-wide expression replace substitutes the groups of each match.
class WorkingDayFindTest : public FindTest {};

// A click in the middle of the empty find box, then typing: the box holds the typed text alone,
// and the search finds it.
TEST_F(WorkingDayFindTest, AClickInAnEmptyFindBoxAddsNoBlanks) {
  MakeProject();
  TAdvFindForm adv;
  adv.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&adv));
  for (TCodeEdit* box : {adv.FindEd, adv.ReplEd}) {
    QWidget* area = box->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(box->GetText(), "ab") << box->objectName().toStdString();
  }
  adv.SetRootChecked(0, true);
  adv.TypeList->item(11)->setCheckState(Qt::Checked);
  EXPECT_TRUE(adv.RunFindReplace(false));
  EXPECT_FALSE(shell.messages.empty());
}

TEST_F(WorkingDayFindTest, PowerReplaceSubstitutesTheGroupsOfAnExpression) {
  MakeSite();
  TUnit& dates = AddFile("", "", "dates.htm", "15.12.2026 and 01.02.2003\r\n");
  TUnit& open = AddFile("", "", "open.htm", "on 24.05.1999\r\n");
  ASSERT_TRUE(page.Document().Load(open.FullPath, false));
  page.FUnitIndex = open.Index;
  page.FRootIndex = open.RootIndex;
  page.SetSelText("x ");  // unsaved: replaced in the page
  TAdvFindForm adv;
  adv.SetRootChecked(0, true);
  adv.TypeList->item(11)->setCheckState(Qt::Checked);
  adv.RegularChk->setChecked(true);
  adv.FindEd->SetText("([0-9]+)\\.([0-9]+)\\.([0-9]+)");
  adv.ReplEd->SetText("$3-${2}-$1 (\\$&: $&)");
  Desktop().answers = {desktop::mrOk, desktop::mrNo};
  EXPECT_TRUE(adv.RunFindReplace(true));
  EXPECT_EQ(testenv::Slurp(dates.FullPath),
            "2026-12-15 ($&: 15.12.2026) and 2003-02-01 ($&: 01.02.2003)\r\n");
  EXPECT_EQ(page.GetText(), "x on 1999-05-24 ($&: 24.05.1999)\r\n");
  EXPECT_EQ(testenv::Slurp(open.FullPath), "on 24.05.1999\r\n");
  EXPECT_EQ(LastMessage(), "Произведено замен: 3"_w);
}

// A regular-expression replace in the whole project: "\1" stands for the first group as "$1"
// does, and the question names the matches and their files before anything is written.
class BoundedSaidFind : public FindTest {};

TEST_F(BoundedSaidFind, ProjectReplaceCountsBeforeWritingAndTakesBackslashGroups) {
  MakeSite();
  TUnit& pairs = AddFile("", "", "pairs.htm", "x=1 y=2\r\n");
  TUnit& one = AddFile("", "", "one.htm", "z=3\r\n");
  TUnit& none = AddFile("", "", "none.htm", "nothing\r\n");
  TAdvFindForm adv;
  adv.SetRootChecked(0, true);
  adv.TypeList->item(11)->setCheckState(Qt::Checked);
  adv.RegularChk->setChecked(true);
  adv.FindEd->SetText("(\\w)=(\\d)");
  adv.ReplEd->SetText("\\2:\\1 $1");

  Desktop().answers = {desktop::mrCancel};
  EXPECT_TRUE(adv.RunFindReplace(true));
  ASSERT_EQ(Desktop().shown.size(), 1u);  // the question alone: no count of replacements
  EXPECT_NE(LastMessage().find("Найдено совпадений: 3, файлов: 2."_w), std::string::npos)
      << LastMessage();
  EXPECT_EQ(testenv::Slurp(pairs.FullPath), "x=1 y=2\r\n");
  EXPECT_EQ(testenv::Slurp(one.FullPath), "z=3\r\n");

  Desktop().answers = {desktop::mrOk, desktop::mrOk};
  EXPECT_TRUE(adv.RunFindReplace(true));
  EXPECT_EQ(testenv::Slurp(pairs.FullPath), "1:x x 2:y y\r\n");
  EXPECT_EQ(testenv::Slurp(one.FullPath), "3:z z\r\n");
  EXPECT_EQ(testenv::Slurp(none.FullPath), "nothing\r\n");
  EXPECT_EQ(LastMessage(), "Произведено замен: 3"_w);
}

// A project replace counts only the hits of files it can write, and names each file it leaves
// with the cause before it asks; a file that becomes read-only after the question is named with
// its cause too, and its hits are not counted as replaced.
class NothingDroppedFind : public FindTest {};

// Answers as the scripted desktop does, after running what comes with the question.
class QuestionTime : public testenv::ScriptedDesktop {
 public:
  std::function<void()> atQuestion;
  int Message(std::string_view text, std::string_view caption, desktop::Icon icon, int buttons,
              int helpContext) override {
    if (atQuestion) std::exchange(atQuestion, nullptr)();
    return ScriptedDesktop::Message(text, caption, icon, buttons, helpContext);
  }
};

TEST_F(NothingDroppedFind, ProjectReplaceCountsOnlyFilesItCanWriteAndSaysWhy) {
  MakeProject();
  const std::string nativeCr = files::ToNative(cr->FullPath);
  const std::string nativeLf = files::ToNative(lf->FullPath);
  ASSERT_EQ(chmod(nativeCr.c_str(), 0444), 0);
  Type("ab", "q");
  Desktop().answers = {desktop::mrCancel};
  form.ReplaceBtnClick();
  const std::string question = LastMessage();
  EXPECT_NE(question.find("Найдено совпадений: 5, файлов: 3."_w), std::string::npos) << question;
  EXPECT_NE(question.find("нельзя изменить (причины в списке сообщений): 1"_w), std::string::npos)
      << question;
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].find(files::ShownPathText(cr->FullPath)), std::string::npos);
  EXPECT_NE(shell.messages[0].find("нет прав на запись"_w), std::string::npos) << shell.messages[0];

  // Read-only once the user said OK: named with the cause, and not counted.
  QuestionTime desk;
  desk.answers = {desktop::mrOk};
  desk.atQuestion = [&] { chmod(nativeLf.c_str(), 0444); };
  desktop::Set(&desk);
  shell.messages.clear();
  form.ReplaceBtnClick();
  desktop::Set(&Desktop());
  chmod(nativeCr.c_str(), 0644);
  chmod(nativeLf.c_str(), 0644);
  EXPECT_EQ(testenv::Slurp(cr->FullPath), "ab\rab");
  EXPECT_EQ(testenv::Slurp(lf->FullPath), "#!/bin/perl\nprint 'ab';\n");
  EXPECT_EQ(testenv::Slurp(crlf->FullPath), "q q q\r\nx\r\n");
  ASSERT_FALSE(desk.shown.empty());
  EXPECT_EQ(desk.shown.back().text, "Произведено замен: 4"_w);
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[1], "Не удалось записать файл \""_w +
                                   files::ShownPathText(lf->FullPath) + "\": нет прав на запись"_w);
}

}  // namespace

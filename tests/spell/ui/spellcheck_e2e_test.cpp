/*
 * Drives spell checking through the main window: a page file is opened, the menu action starts a
 * run, and mouse clicks on the dialog's own buttons answer the prompts. The fixture writes small
 * dictionaries before the window starts, so the prompts follow from a known word list. Check()
 * hooks the prompt callback, plays a script of steps against it and returns the words asked about.
 * The tests then compare the page text, the editor's undo steps, the registry and the dictionary
 * files, and also close the page or the window in the middle of a run.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "shellapi/shellservices.h"
#include "spell/dialogs/spellchecker.h"
#include "spell/dialogs/spelldialog.h"
#include "spell/launcher/spelllauncher.h"
#include "spell/parsers/controlparser.h"
#include "tests/shell/shell_fixture.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace {

using List = std::vector<std::string>;

std::string W(const char* utf8) { return std::string(utf8); }

// One answer of the user in the spell dialog: the word asked about, the button, the text typed.
struct Step {
  // Must equal the prompted text exactly; a repeated pair is prompted as a whole, as in "the the".
  std::string word;
  // Looked up with findChild() as an object name, so the tests give it in full, as in
  // "ChangeButton".
  std::string button;  // "Change", "ChangeAll", "Ignore", "IgnoreAll", "Add", "AutoCorrect", "Undo"
  // Empty leaves whatever the dialog has put in its edit field.
  std::string text;
};

class SpellCheckE2ETest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    RegisterSpellCheck();
    std::string init = files::UserDataDir() + "init\\";
    // User dictionaries left by an earlier test would change which words are unknown, so they go
    // before the window starts.
    for (const TSearchRec& f : ListDirectory(init, "*.ad?")) DeleteFile(init + f.Name);
    init = IncludeTrailingBackslash(files::ProgramDir()) + "init\\";
    // Both dictionary files must be in place before Start(): the first test expects a new user's
    // settings to count two main dictionaries.
    spelltest::WriteMainDictionary(
        init, "American.adm",
        {"the", "a", "cat", "will", "receive", "mat", "page", "is", "here", "and", "word"}, 0x0409);
    spelltest::WriteMainDictionary(init, "russian.adm", {W("молоко"), W("кот")}, 0x0419);
    form = Start();
    checker = &MainWindowSpellChecker(form.get());
  }

  void TearDown() override {
    if (form) {
      // The callback Check() leaves behind refers to locals of a call that has returned, so it is
      // removed before the pages are dropped.
      checker->onPromptWord = nullptr;
      shelltest::DropPages(*form);
      form.reset();
    }
    ShellTest::TearDown();
  }

  TMyEdit* OpenPage(const std::string& name, const std::string& text) {
    std::string file = testenv::FreshDir("pages_" + name) + name;
    // ASSERT_TRUE would not compile here, because it returns without a value from a function that
    // must return an editor.
    EXPECT_TRUE(WriteFileBytes(file, text));
    form->OpenDocument(file);
    return form->ActiveEditor();
  }

  // Runs "&Spell Check..." with the answers; the words asked about in order.
  List Check(const std::vector<Step>& steps) {
    List asked;
    size_t next = 0;
    checker->onPromptWord = [&](TSpellCheckerBase* c, const std::string& word, bool) {
      asked.push_back(word);
      auto* dialog = qobject_cast<TSpellDialog*>(c->DialogForm());
      ASSERT_NE(dialog, nullptr);
      // The dialog never covers the word asked about.
      QRect selected = c->CurrentParser()->GetWordScreenRect();
      EXPECT_FALSE(dialog->frameGeometry().intersects(selected)) << word;
      lastDialogPlace = dialog->pos();
      // A prompt beyond the script is recorded but not answered, so the run stays open and the
      // wait below reports it.
      if (next >= steps.size()) return;
      Step step = steps[next++];
      EXPECT_EQ(word, step.word);
      // The click waits for the event loop, after this callback has returned. The step is captured
      // by value because the local is gone by then, and passing dialog as context drops the click
      // if the dialog is destroyed first.
      QTimer::singleShot(0, dialog, [dialog, step] {
        if (!step.text.empty()) dialog->ReplaceWithEdit->setText(wintext::ToQt(step.text));
        QPushButton* button = dialog->findChild<QPushButton*>(QString::fromStdString(step.button));
        ASSERT_NE(button, nullptr) << step.button;
        QTest::mouseClick(button, Qt::LeftButton);
      });
    };
    // The action returns while a prompt may still be waiting, so the end of the run has to be
    // waited for.
    form->Action("SpellToolsM")->DirectClick();
    EXPECT_TRUE(testenv::WaitFor([this] { return !checker->Checking(); }));
    EXPECT_EQ(next, steps.size());
    return asked;
  }

  std::unique_ptr<TMainForm> form;
  // Not owned by the fixture; it is the checker that MainWindowSpellChecker() returns for form.
  TSpellChecker* checker = nullptr;
  QPoint lastDialogPlace;
};

}  // namespace

TEST_F(SpellCheckE2ETest, ChecksAPageFromTheMenuAndKeepsTheUsersChoices) {
  TMyEdit* page = OpenPage("fixture.html",
                           "<p class=\"hedaer\">Teh's page is here</p>\r\n"
                           "<a href=\"http://www.exmaple.com/pgae\">mail@exmaple.com</a>\r\n"
                           "the the cat will recieve the wrod mat wrod\r\n" +
                               W("молако and HELLO zork"));
  // "hedaer", "exmaple" and "pgae" sit in markup, an address and a mail name and are not asked
  // about. Change All covers both "wrod" with one prompt. Undo at HELLO takes back the change
  // before it, so that word and HELLO are each asked twice: nine prompts for seven different
  // texts.
  const List asked = Check({{"Teh's", "ChangeButton", "The"},
                            {"the the", "ChangeButton", ""},
                            {"recieve", "AutoCorrectButton", "receive"},
                            {"wrod", "ChangeAllButton", "word"},
                            {W("молако"), "ChangeButton", W("молоко")},
                            {"HELLO", "UndoButton", ""},
                            {W("молако"), "ChangeButton", W("молоко")},
                            {"HELLO", "IgnoreAllButton", ""},
                            {"zork", "AddButton", ""}});
  EXPECT_EQ(asked.size(), 9u);
  EXPECT_EQ(page->GetText(),
            "<p class=\"hedaer\">The page is here</p>\r\n"
            "<a href=\"http://www.exmaple.com/pgae\">mail@exmaple.com</a>\r\n"
            "the cat will receive the word mat word\r\n" +
                W("молоко and HELLO zork"));
  // One editor undo step per replacement.
  page->Undo();
  EXPECT_EQ(std::string(page->Lines().Get(3)), W("молако and HELLO zork"));
  // The last line went through three steps: the change, the dialog's Undo and the change made
  // again. Undoing the middle one therefore brings the corrected word back.
  page->Undo();
  EXPECT_EQ(std::string(page->Lines().Get(3)), W("молоко and HELLO zork"));
  page->Undo();
  EXPECT_EQ(std::string(page->Lines().Get(3)), W("молако and HELLO zork"));
  // The end message.
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_EQ(testenv::Desktop().shown.back().text, checker->UIString(lsEndMessage));
  EXPECT_EQ(checker->DialogForm(), nullptr);

  // The new user's settings, the added word and the learned change are on disk.
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\Spell\\" +
                                       checker->ConfigSection()));
  EXPECT_EQ(registry.ReadString("_FirstRun"), "+");
  EXPECT_EQ(registry.ReadString("_Main_count"), "2");
  EXPECT_EQ(registry.ReadString("_soHTML"), "+");
  EXPECT_EQ(registry.ReadString("_DialogX"), std::to_string(lastDialogPlace.x()));
  ASSERT_NE(checker->ActiveCustomDictionary(), nullptr);
  // Fresh objects read the files again, so these checks show what was saved, not what the checker
  // holds in memory.
  TCustomDictionary added;
  ASSERT_TRUE(added.SetFilename(checker->ActiveCustomDictionary()->Filename()));
  EXPECT_TRUE(added.IsIgnored("zork"));
  std::string replacement;
  EXPECT_TRUE(added.GetAutoCorrect("recieve", replacement));
  TCustomDictionary learned;
  // A plain Change teaches as well: its pair goes to the learning dictionary, while the
  // Auto-Correct pair went to the active custom one.
  ASSERT_TRUE(learned.SetFilename(checker->ExpandPath(checker->suggestionsLearningDict)));
  EXPECT_TRUE(learned.GetAutoCorrect("Teh's", replacement));
  EXPECT_EQ(replacement, "The");

  // A second run: Change All holds silently, and the dialog opens where it closed.
  QPoint closedAt = lastDialogPlace;
  TMyEdit* second = OpenPage("second.html", "a wrod and qux");
  EXPECT_EQ(Check({{"qux", "IgnoreButton", ""}}), List{"qux"});
  EXPECT_EQ(second->GetText(), "a word and qux");
  EXPECT_EQ(lastDialogPlace, closedAt);
}

TEST_F(SpellCheckE2ETest, ClosingThePageWhileTheDialogWaitsCancelsTheRun) {
  TMyEdit* page = OpenPage("closing.html", "zork qux");
  // Without a callback nothing answers, so the dialog stays open at the first unknown word.
  checker->onPromptWord = nullptr;
  form->Action("SpellToolsM")->DirectClick();
  ASSERT_TRUE(checker->Checking());
  ASSERT_NE(checker->DialogForm(), nullptr);
  size_t messages = testenv::Desktop().shown.size();
  form->ClosePage(page, false, true);
  // The run has ended by the time ClosePage() returns, but the dialog may go away later in the
  // event loop, hence the wait below.
  EXPECT_FALSE(checker->Checking());
  EXPECT_EQ(checker->CurrentParser(), nullptr);
  EXPECT_TRUE(testenv::WaitFor([this] { return checker->DialogForm() == nullptr; }));
  // Queued events are delivered before counting, so a late end message would still show up.
  testenv::DeliverPosted();
  EXPECT_EQ(testenv::Desktop().shown.size(), messages);  // cancelled: no end message
  // The next page checks normally.
  OpenPage("after.html", "the cat");
  EXPECT_EQ(Check({}), List{});
}

TEST_F(SpellCheckE2ETest, ClosingTheMainWindowDuringARunEndsItFirst) {
  OpenPage("window.html", "zork qux");
  checker->onPromptWord = nullptr;
  form->Action("SpellToolsM")->DirectClick();
  ASSERT_TRUE(checker->Checking());
  // Turns null when the widget is destroyed, so the dialog can be watched without using checker
  // after its window has closed.
  QPointer<QWidget> dialog = checker->DialogForm();
  ASSERT_TRUE(Close(form));
  EXPECT_TRUE(testenv::WaitFor([&dialog] { return dialog.isNull(); }));
}

/*
 * Drives a TSpellChecker through its Qt dialogs and popup menu, then checks both the widgets and
 * the text, settings or dictionaries that result. Tests of the spelling dialog call Start, which
 * begins a check over a string that is corrected in place, and then work the real buttons. Modal
 * dialogs are answered by callbacks queued in testenv::Desktop().modalAnswers before the call that
 * opens them, so the code in such a callback runs while its dialog exists. Popup tests choose an
 * item through the checker's events, except the last one, which triggers an action of the visible
 * QMenu from a timer.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "spell/dialogs/configdialog.h"
#include "spell/dialogs/customdictionariesdialog.h"
#include "spell/dialogs/dialogctrl.h"
#include "spell/dialogs/dictionaryeditdialog.h"
#include "spell/dialogs/spellchecker.h"
#include "spell/dialogs/spelldialog.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/test_env.h"

namespace {

using List = std::vector<std::string>;

// Converts widget text to the std::string form that UIString returns, so the two can be compared
// directly and printed by gtest.
std::string T(const QString& s) { return wintext::FromQt(s); }

// Gives each test a fresh folder and a checker with the end message switched off. With
// synchronousCheck off, CheckString returns while the dialog is still up, which lets the test body
// operate it.
class SpellDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = testenv::FreshDir("dialogs");
    spelltest::SetUpChecker(checker, folder);
    checker.SetConfigID("me");
    checker.synchronousCheck = false;
    checker.endMessage = emNever;
  }
  // Some tests end with the dialog still open, so the run is ended here, before the checker member
  // is destroyed.
  void TearDown() override { checker.StopCheck(true); }

  // Takes the text by reference because corrections are written back into it. The result is null
  // when the check opened no dialog or the form has another type, so callers assert on it before
  // use.
  TSpellDialog* Start(std::string& text) {
    checker.CheckString(text);
    return qobject_cast<TSpellDialog*>(checker.DialogForm());
  }

  // Expected captions are asked from the checker, so they follow its current interface language
  // and no wording is hard-coded in the tests.
  std::string Text(TSpellLanguageString id) { return checker.UIString(id); }

  std::string folder;
  TSpellChecker checker;
};

// "Work" made through the list's "New" box; its row, the current one.
QListWidgetItem* NewWorkRow(TCustomDictionariesDialog& d) {
  // The answer must be queued before NewButtonClick, which opens the box and consumes it. Callers
  // are themselves inside the answer for the list dialog, so this one is nested. The cast to a
  // reference throws if a different dialog turns up.
  testenv::Desktop().modalAnswers.push_back([](QDialog& box) {
    dynamic_cast<TNewCustomDictionary&>(box).NameEdit->setText("Work");
    return QDialog::Accepted;
  });
  d.NewButtonClick();
  // Relies on the click leaving the new row current. It can be null if no row was made, so callers
  // check it.
  return d.CustomDictionaries->currentItem();
}

}  // namespace

TEST_F(SpellDialogsTest, AWordWithoutSuggestions) {
  std::string text = "zqxjv cat";
  TSpellDialog* d = Start(text);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(T(d->NotFoundEdit->text()), "zqxjv");
  EXPECT_EQ(T(d->NotFoundText->text()), Text(lsDlgNotFound));
  EXPECT_FALSE(d->SuggestionsListbox->isEnabled());
  // The count of 1 is not a suggestion: the disabled list holds a single row with the "no
  // suggestions" text.
  ASSERT_EQ(d->SuggestionsListbox->count(), 1);
  EXPECT_EQ(T(d->SuggestionsListbox->item(0)->text()), Text(lsMnNoSuggestions));
  EXPECT_TRUE(d->ReplaceWithEdit->text().isEmpty());
  EXPECT_FALSE(d->ChangeButton->isEnabled());
  EXPECT_FALSE(d->ChangeAllButton->isEnabled());
  // Change depends on the replacement field, not on the suggestion list: it is off while the field
  // is empty and comes on as soon as a word is typed.
  d->ReplaceWithEdit->setText("the");
  EXPECT_TRUE(d->ChangeButton->isEnabled());
  QTest::mouseClick(d->ChangeButton, Qt::LeftButton);
  EXPECT_EQ(text, "the cat");
  // The word after the corrected one, "cat", is known, so the run finishes without another prompt.
  EXPECT_FALSE(checker.Checking());
}

// In either language every button is as wide as its caption needs.
TEST_F(SpellDialogsTest, EveryButtonCaptionFitsItsButton) {
  for (TSpellLanguageType language : {ltEnglish, ltRussian}) {
    // Set before Start, so that the dialog gets its captions in this language.
    checker.uiLanguage = language;
    std::string text = "zqxjv cat";
    TSpellDialog* d = Start(text);
    ASSERT_NE(d, nullptr);
    for (const QPushButton* button : d->findChildren<QPushButton*>()) {
      // Hidden buttons take no room in the layout, so their sizes prove nothing.
      if (!button->isVisible()) continue;
      EXPECT_GE(button->width(), button->sizeHint().width()) << T(button->text());
      // A button widened for a long caption must not run past the right edge of the dialog.
      EXPECT_LE(button->geometry().right(), d->width()) << T(button->text());
    }
    // Ends this run before the next language starts one, and while the loop's own text still
    // exists.
    checker.StopCheck(true);
  }
}

TEST_F(SpellDialogsTest, ARepeatedWordOffersIgnoreAndDelete) {
  std::string text = "a cat the the mat";
  TSpellDialog* d = Start(text);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(T(d->NotFoundText->text()), Text(lsDlgRepeatedWord));
  // The prompt covers both copies, while the replacement is prefilled with one, so an ordinary
  // Change over "the the" leaves a single "the".
  EXPECT_EQ(T(d->NotFoundEdit->text()), "the the");
  EXPECT_EQ(T(d->ReplaceWithEdit->text()), "the");
  // Off are the commands that record the word or act on its other occurrences; the ones below,
  // which deal with this one place or open the options, stay on.
  for (QPushButton* b :
       {d->AddButton, d->AutoCorrectButton, d->IgnoreAllButton, d->ChangeAllButton})
    EXPECT_FALSE(b->isEnabled()) << T(b->text());
  for (QPushButton* b : {d->IgnoreButton, d->ChangeButton, d->OptionsButton})
    EXPECT_TRUE(b->isEnabled()) << T(b->text());
  // The caption stays "Change" even though the effect here is to delete a copy.
  EXPECT_EQ(T(d->ChangeButton->text()), Text(lsDlgChange));
  QTest::mouseClick(d->ChangeButton, Qt::LeftButton);  // deletes one copy
  EXPECT_EQ(text, "a cat the mat");
  EXPECT_FALSE(checker.Checking());
}

TEST_F(SpellDialogsTest, WithoutACustomDictionaryAddAndAutoCorrectStayOff) {
  checker.configDefaultActiveCustom = "";
  std::string text = "cet";
  TSpellDialog* d = Start(text);
  ASSERT_NE(d, nullptr);
  // Add and AutoCorrect store words in the active custom dictionary, and here there is none.
  // Change touches just the text, so it stays available.
  EXPECT_EQ(checker.ActiveCustomDictionary(), nullptr);
  EXPECT_FALSE(d->AddButton->isEnabled());
  EXPECT_FALSE(d->AutoCorrectButton->isEnabled());
  EXPECT_TRUE(d->ChangeButton->isEnabled());
  // The first suggestion is copied into the replacement field without a click.
  EXPECT_EQ(T(d->ReplaceWithEdit->text()), T(d->SuggestionsListbox->item(0)->text()));
  // A double click on a suggestion changes at once.
  QListWidgetItem* cat = d->SuggestionsListbox->findItems("cat", Qt::MatchExactly).value(0);
  // value(0) on an empty result gives null, so a missing suggestion fails here and is not
  // dereferenced below.
  ASSERT_NE(cat, nullptr);
  // Emits the signal itself, so the test does not depend on where the row is drawn.
  emit d->SuggestionsListbox->itemDoubleClicked(cat);
  EXPECT_EQ(text, "cat");
}

TEST_F(SpellDialogsTest, LeavingAndComingBackDisablesAndRestoresTheCommands) {
  std::string text = "a cat the the mat";
  TSpellDialog* d = Start(text);
  ASSERT_NE(d, nullptr);
  // A second top-level window to take the activation away from the dialog, as when the user clicks
  // into the document.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  // Activation arrives later, through the event loop, so the buttons can be examined only after
  // this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, 2000));
  for (QPushButton* b : {d->IgnoreButton, d->ChangeButton, d->OptionsButton, d->UndoButton})
    EXPECT_FALSE(b->isEnabled()) << T(b->text());
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d, 2000));
  // Still the repeated prompt: only Ignore, Change and Options come back.
  EXPECT_EQ(T(d->NotFoundEdit->text()), "the the");
  for (QPushButton* b : {d->IgnoreButton, d->ChangeButton, d->OptionsButton})
    EXPECT_TRUE(b->isEnabled()) << T(b->text());
  // Coming back must restore the state of the current prompt. Enabling the whole set would offer
  // commands that a repeated word does not allow.
  for (QPushButton* b :
       {d->AddButton, d->AutoCorrectButton, d->IgnoreAllButton, d->ChangeAllButton})
    EXPECT_FALSE(b->isEnabled()) << T(b->text());
}

TEST_F(SpellDialogsTest, CancelAndClosingEndTheRunWithoutTheEndMessage) {
  checker.endMessage = emExceptCancel;
  // Escape first, then closing the window; both must count as cancelling under emExceptCancel.
  for (bool close : {false, true}) {
    std::string text = "zork";
    TSpellDialog* d = Start(text);
    ASSERT_NE(d, nullptr);
    if (close)
      d->close();
    else
      QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(checker.Checking());
    EXPECT_TRUE(testenv::Desktop().shown.empty());
  }
  // The counterpart to the loop: with the same setting, a run that reaches the end of a correct
  // text does show the message. The empty list above is therefore the result of cancelling.
  std::string clean = "the cat";
  checker.CheckString(clean);
  EXPECT_EQ(checker.DialogForm(), nullptr);  // never created
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text, Text(lsEndMessage));
}

TEST_F(SpellDialogsTest, SpellingOptionsChangeTheSettingsAtOnce) {
  ConfigureForMainWindow(checker);
  // Repeats the preparation from SetUp after ConfigureForMainWindow, so that the test folder and
  // the asynchronous mode are in force whatever that call has set.
  spelltest::SetUpChecker(checker, folder);
  checker.synchronousCheck = false;
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& d = dynamic_cast<TSpellCheckConfigDialog&>(dialog);
    // The six options of the program, then the spare boxes hidden.
    List captions;
    // isHidden reports boxes that were hidden explicitly. isVisible would also be false for each
    // box if the dialog itself were not on screen.
    for (QCheckBox* box : d.Options)
      if (!box->isHidden()) captions.push_back(T(box->text()));
    EXPECT_EQ(captions.size(), 6u);
    // Checks the order as well as the number: HTML is the third visible option.
    EXPECT_EQ(captions[2], checker.UIString(lsHTML));
    // Unchecking a main dictionary reopens the set.
    QTreeWidgetItem* american =
        d.MainDictionaries->findItems("American.adm", Qt::MatchExactly, 1).value(0);
    // An EXPECT with a separate null test, because ASSERT returns without a value and this
    // callback has to return a dialog code. The row was looked up in column 1, which holds the
    // file name; the check box is in column 0.
    EXPECT_NE(american, nullptr);
    if (american) american->setCheckState(0, Qt::Unchecked);
    d.Options[0]->setChecked(true);  // soUpcase
    return QDialog::Accepted;
  });
  checker.ShowConfigDialog(nullptr);
  // Read after the dialog was accepted: the unticked American.adm is gone from the settings, and
  // the set of open dictionaries below has shrunk to match.
  EXPECT_EQ(checker.Config().MainDictionaries().Items(), List{"russian.adm"});
  ASSERT_EQ(checker.MainDictionaries().size(), 1u);
  // 0x0419 is the Windows language ID for Russian, so the one dictionary left open is the right
  // one.
  EXPECT_EQ(checker.MainDictionaries()[0]->Language(), 0x0419);
  EXPECT_TRUE(HasOption(checker.Config().Options(), soUpcase));
}

TEST_F(SpellDialogsTest, TheBrowseRowAddsADictionaryFolder) {
  std::string extra = testenv::FreshDir("extra");
  spelltest::WriteMainDictionary(extra, "extra.adm", {"zork"}, 0x0409);
  // Ticking the browse row asks for a folder, and this is the answer it receives.
  testenv::Desktop().folderAnswers.push_back(extra);
  // Filled inside the callback and compared after it, once the dialog has closed.
  List files;
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& d = dynamic_cast<TSpellCheckConfigDialog&>(dialog);
    QTreeWidget* list = d.MainDictionaries;
    // The browse row is a list entry too, and its place is last.
    QTreeWidgetItem* browse = list->topLevelItem(list->topLevelItemCount() - 1);
    EXPECT_EQ(T(browse->text(0)), checker.UIString(lsDlgBrowseForMain));
    browse->setCheckState(0, Qt::Checked);
    // Lets work that the tick has posted to the event queue finish before the rows are read.
    QApplication::processEvents();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      files.push_back(T(list->topLevelItem(i)->text(1)));
    return QDialog::Accepted;
  });
  checker.ShowConfigDialog(nullptr);
  // The new dictionary is inserted ahead of the browse row, which stays last and has no file name,
  // hence the final empty string.
  EXPECT_EQ(files, (List{"American.adm", "russian.adm", "extra.adm", ""}));
  EXPECT_EQ(testenv::Desktop().folderTitles, List{Text(lsDlgBrowseForMainTitle)});
  // The folder itself is remembered in the configuration, apart from the dictionary found in it.
  EXPECT_TRUE(checker.Config().AddedFolders().Contains(extra));
}

TEST_F(SpellDialogsTest, BackFromOptionsTheCommandsWorkAgain) {
  std::string text = "zork cat";
  TSpellDialog* d = Start(text);
  ASSERT_NE(d, nullptr);
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d, 2000));
  testenv::Desktop().modalAnswers.push_back([](QDialog& options) {
    // Showing and activating the box makes the spelling dialog really lose the activation.
    // Otherwise its buttons would not be disabled and the return path would go untested.
    options.show();
    options.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&options, 2000));
    // Hidden before returning, so that the activation can pass back to the spelling dialog.
    options.hide();
    return QDialog::Accepted;
  });
  QTest::mouseClick(d->OptionsButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d, 2000));
  EXPECT_EQ(T(d->NotFoundEdit->text()), "zork");
  for (QPushButton* b : {d->IgnoreButton, d->IgnoreAllButton, d->AddButton, d->OptionsButton})
    EXPECT_TRUE(b->isEnabled()) << T(b->text());
  // An enabled button alone would not prove that it works: Ignore must skip "zork", pass the
  // correct "cat" and end the run.
  QTest::mouseClick(d->IgnoreButton, Qt::LeftButton);
  EXPECT_FALSE(checker.Checking());
}

TEST_F(SpellDialogsTest, CustomDictionariesNewRenameDelete) {
  checker.Config().EnsureLoaded();
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& d = dynamic_cast<TCustomDictionariesDialog&>(dialog);
    // New "Work": the file in the first folder, listed checked.
    QListWidgetItem* work = NewWorkRow(d);
    EXPECT_TRUE(FileExists(folder + "Work.adu"));
    EXPECT_NE(work, nullptr);
    if (!work) return QDialog::Accepted;
    EXPECT_EQ(T(work->text()), "Work.adu");
    EXPECT_EQ(work->checkState(), Qt::Checked);
    // A rename onto an existing name is refused, another one taken.
    EXPECT_FALSE(d.RenameRow(work, "me"));
    // RenameRow takes the bare name; the extension is added, so "Office" gives Office.adu in the
    // row and on disk.
    EXPECT_TRUE(d.RenameRow(work, "Office"));
    EXPECT_EQ(T(work->text()), "Office.adu");
    EXPECT_TRUE(FileExists(folder + "Office.adu"));
    // Deleting the active dictionary makes the first remaining one active.
    d.CustomDictionaries->setCurrentItem(
        d.CustomDictionaries->findItems("me.adu", Qt::MatchExactly).value(0));
    // Answers the confirmation that DeleteButtonClick asks for. It is queued right before the
    // click so that no earlier question can use it up.
    testenv::Desktop().answers.push_back(desktop::mrYes);
    d.DeleteButtonClick();
    EXPECT_FALSE(FileExists(folder + "me.adu"));
    // With me.adu deleted, the renamed Office.adu is the dictionary that takes over as active.
    EXPECT_EQ(checker.Config().ActiveCustom(), "Office.adu");
    return QDialog::Accepted;
  });
  checker.ShowCustomDictionariesDialog(nullptr);
  // An empty queue proves that both the list dialog and the "New" box appeared. If a callback
  // never ran, its expectations would be skipped silently.
  EXPECT_TRUE(testenv::Desktop().modalAnswers.empty());
}

// A dictionary renamed in the list keeps its file in the dictionary folder: a name with a folder
// part is refused and the row keeps its name.
TEST_F(SpellDialogsTest, UserSaidARenamedDictionaryStaysInItsFolder) {
  checker.Config().EnsureLoaded();
  // The trailing backslash has to go first: ExtractFilePath cuts after the last separator and
  // would otherwise return the folder itself.
  const std::string parent = ExtractFilePath(ExcludeTrailingBackslash(folder));
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& d = dynamic_cast<TCustomDictionariesDialog&>(dialog);
    QListWidgetItem* work = NewWorkRow(d);
    EXPECT_NE(work, nullptr);
    if (!work) return QDialog::Accepted;
    // Covers both separators, a bare parent reference and a subfolder.
    for (const char* typed : {"..\\Out", "../Out", "..", "sub\\Out"}) {
      SCOPED_TRACE(typed);
      // setText raises the same item change as an edit in the list. The refused name is put back
      // during that call, so the next line can check the row at once.
      work->setText(typed);  // as the user edits the row
      EXPECT_EQ(T(work->text()), "Work.adu");
      EXPECT_TRUE(FileExists(folder + "Work.adu"));
    }
    return QDialog::Accepted;
  });
  checker.ShowCustomDictionariesDialog(nullptr);
  EXPECT_TRUE(testenv::Desktop().modalAnswers.empty());
  // Had "..\Out" been accepted, the file would have moved to Out.adu in the parent folder.
  EXPECT_FALSE(FileExists(parent + "Out.adu"));
  EXPECT_FALSE(FileExists(parent + "..adu"));
}

TEST_F(SpellDialogsTest, TheDictionaryEditorKeepsTheKindsApart) {
  // Starts with one entry of each kind; the dialog edits this object through the pointer passed
  // below.
  TCustomDictionary dictionary;
  dictionary.AddIgnore("zork");
  dictionary.AddExclude("bad");
  dictionary.AddAutoCorrect("teh", "the");
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& d = dynamic_cast<TCustomDictionaryEditDialog&>(dialog);
    EXPECT_EQ(d.Added.list->count(), 1);
    // Typing text into edit must leave the add button in the state given by enabled.
    struct Case {
      QLineEdit* edit;
      QPushButton* add;
      const char* text;
      bool enabled;
    };
    d.PageControl->setCurrentIndex(2);
    d.PageControl->setCurrentIndex(1);
    // With a replacement already typed, only the word in ReplaceEdit differs between the
    // AutoCorrect cases.
    d.WithEdit->setText("x");
    // A word already held under one kind is refused by all three: "zork" is a duplicate among the
    // added words and a conflict in the other two. "new" is in none of them, so each accepts it.
    const Case cases[] = {
        {d.Added.edit, d.Added.add, "bad", false},
        {d.Added.edit, d.Added.add, "teh", false},
        {d.Added.edit, d.Added.add, "new", true},
        {d.Added.edit, d.Added.add, "zork", false},
        {d.Excluded.edit, d.Excluded.add, "zork", false},
        {d.Excluded.edit, d.Excluded.add, "new", true},
        {d.ReplaceEdit, d.AddAutoCorrectButton, "zork", false},
        {d.ReplaceEdit, d.AddAutoCorrectButton, "bad", false},
        {d.ReplaceEdit, d.AddAutoCorrectButton, "new", true},
        {d.ReplaceEdit, d.AddAutoCorrectButton, "teh", false},
    };
    for (const Case& c : cases) {
      c.edit->setText(c.text);
      EXPECT_EQ(c.add->isEnabled(), c.enabled) << c.text;
    }
    // Zork selected: Delete removes it.
    d.Added.edit->setText("zork");
    EXPECT_TRUE(d.Added.remove->isEnabled());
    QTest::mouseClick(d.Added.remove, Qt::LeftButton);
    // A new pair.
    d.ReplaceEdit->setText("recieve");
    d.WithEdit->setText("receive");
    QTest::mouseClick(d.AddAutoCorrectButton, Qt::LeftButton);
    return QDialog::Accepted;
  });
  checker.ShowEditCustomDictionaryDialog(nullptr, &dictionary);
  // After acceptance the changes are found in the caller's dictionary: the word removed is gone
  // and the new pair is stored.
  EXPECT_FALSE(dictionary.IsIgnored("zork"));
  std::string replacement;
  EXPECT_TRUE(dictionary.GetAutoCorrect("recieve", replacement));
  EXPECT_EQ(replacement, "receive");
}

TEST_F(SpellDialogsTest, ThePopupOffersTheWordsAndCarriesOutTheChoice) {
  struct Case {
    const char* name;
    const char* word;
    bool custom;
    const char* choose;  // the caption of the item to click; "" for none
    // Caption of the submenu to search; "" means the top level.
    const char* submenu;
    TSpellPopupOption result;
    // The word after the call. Replace and Change All alter it, the other choices leave it alone.
    const char* after;
  };
  // The cases run in order on one checker, so what Ignore All and Change All record is still there
  // for the checks after the loop.
  const Case cases[] = {
      {"suggestion", "cst", true, "cat", "", spReplace, "cat"},
      {"ignore all", "zork", true, "Ignore All", "", spIgnoreAll, "zork"},
      {"add", "zork", true, "Add", "", spAdd, "zork"},
      {"change all", "cst", true, "cat", "Change All", spChangeAll, "cat"},
      {"nothing chosen", "cst", true, "", "", spCancel, "cst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string word = c.word;
    List items;
    // Takes the place of showing the menu. The handler reports a choice by setting tag and
    // caption; if it leaves both alone, the result is spCancel.
    checker.onPopupDoMenu = [&](TSpellCheckerBase*, void* menu, int, int, int& tag,
                                std::string& caption) {
      QMenu* m = static_cast<QMenu*>(menu);
      // Steps into the named submenu first. Ampersands are removed before comparing because Qt
      // uses them to mark shortcut letters.
      if (*c.submenu)
        for (QAction* a : m->actions())
          if (a->menu() && T(a->text().remove('&')) == c.submenu) m = a->menu();
      for (QAction* a : m->actions()) {
        items.push_back(T(a->text()));
        // An item's data is a list of its tag and its caption. value() on a missing element gives
        // an empty variant, so entries without data simply do not match.
        QVariantList data = a->data().toList();
        if (*c.choose && data.value(1).toString().remove('&') == QString::fromLatin1(c.choose)) {
          tag = data.value(0).toInt();
          caption = c.choose;
        }
      }
    };
    EXPECT_EQ(checker.PopupForWord(nullptr, 0xFE, 0, 0, word), c.result);
    EXPECT_EQ(word, c.after);
  }
  EXPECT_TRUE(checker.InternalList().IsIgnored("zork"));
  std::string later = "a cst";
  // SetUp turned this off; the check must now be finished before the text is compared. The pair
  // kept from Change All turns "cst" into "cat".
  checker.synchronousCheck = true;
  spelltest::CheckText(checker, later, {});
  EXPECT_EQ(later, "a cat");
}

TEST_F(SpellDialogsTest, ThePopupWithoutSuggestionsOrCustomDictionary) {
  checker.configDefaultActiveCustom = "";
  std::string word = "zqxjv";
  List items;
  std::vector<bool> enabled;
  checker.onPopupDoMenu = [&](TSpellCheckerBase* c, void* menu, int, int, int&, std::string&) {
    for (QAction* a : static_cast<QMenu*>(menu)->actions()) {
      // Separators are recorded too, so that the positions in items and enabled match.
      items.push_back(a->isSeparator() ? "-" : T(a->text()));
      enabled.push_back(a->isEnabled());
    }
    std::string again = "cst";
    EXPECT_EQ(c->PopupForWord(nullptr, 0xFE, 0, 0, again), spCancel);  // one at a time
  };
  EXPECT_EQ(checker.PopupForWord(nullptr, 0xFE, 0, 0, word), spCancel);
  EXPECT_EQ(items, (List{Text(lsMnNoSuggestions), "-", Text(lsMnIgnore), Text(lsMnIgnoreAll),
                         Text(lsMnAdd), "-", Text(lsMnSpelling)}));
  // Disabled are entry 0, the "no suggestions" text, and entry 4, Add, which has no custom
  // dictionary to write to. Separators count as enabled.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, true, false, true, true}));
}

TEST_F(SpellDialogsTest, AHostMenuGetsEveryItemThroughTheEvents) {
  struct Item {
    int parent;  // index of the parent item, -1 at the top
    std::string caption;
    bool hasChildren;
    int tag;
  };
  std::vector<Item> items;
  // Only the address is used, as an opaque menu handle that must come back unchanged in later
  // events.
  int hostMenu = 0;
  // Supplying a handle here makes the checker build the menu through events in place of its own
  // QMenu.
  checker.onPopupCreateMenu = [&](TSpellCheckerBase*, QWidget*, void*& menu) { menu = &hostMenu; };
  std::string word = "cst";
  // A host's menu without the add and show events: nothing is shown or chosen.
  EXPECT_EQ(checker.PopupForWord(nullptr, 0xFE, 0, 0, word), spCancel);
  EXPECT_EQ(word, "cst");

  checker.onPopupAddMenuItem = [&](TSpellCheckerBase*, void* menu, void* parent,
                                   const std::string& caption, bool, bool hasChildren, int tag,
                                   void*& item) {
    EXPECT_EQ(menu, &hostMenu);
    // Handles are the index plus one, because a null parent means the top level. The first item
    // gets handle 1, which maps back to index 0, while null gives -1.
    const int parentIndex = parent ? static_cast<int>(reinterpret_cast<intptr_t>(parent)) - 1 : -1;
    items.push_back({parentIndex, caption, hasChildren, tag});
    item = reinterpret_cast<void*>(static_cast<intptr_t>(items.size()));
  };
  checker.onPopupDoMenu = [&](TSpellCheckerBase*, void* menu, int, int, int& tag,
                              std::string& caption) {
    EXPECT_EQ(menu, &hostMenu);
    tag = spChangeAll;
    caption = "cat";
  };
  EXPECT_EQ(checker.PopupForWord(nullptr, 0xFE, 0, 0, word), spChangeAll);
  EXPECT_EQ(word, "cat");

  List top, changeAll;
  int changeAllIndex = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    // Gathers the suggestions offered directly, to be compared with those under Change All.
    if (item.parent < 0 && item.tag == spReplace) top.push_back(item.caption);
    if (item.caption == Text(lsMnChangeAll)) {
      EXPECT_TRUE(item.hasChildren);
      changeAllIndex = static_cast<int>(i);
    }
    // The test for parent >= 0 is needed because changeAllIndex is also -1 until the submenu is
    // found, and top-level items would match it. One pass is enough, since a child can name its
    // parent only after that item was added.
    if (item.parent >= 0 && item.parent == changeAllIndex) {
      EXPECT_EQ(item.tag, spChangeAll);
      changeAll.push_back(item.caption);
    }
  }
  // Without this, two empty lists would satisfy the comparison that follows.
  EXPECT_NE(std::find(top.begin(), top.end(), "cat"), top.end());
  EXPECT_EQ(changeAll, top);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().caption, Text(lsMnSpelling));
  EXPECT_EQ(items.back().tag, spDialog);
}

TEST_F(SpellDialogsTest, TheOwnMenuReportsTheClickedItem) {
  // PopupForWord does not return while its menu is open, so the click is scheduled beforehand and
  // runs from the menu's event loop.
  QTimer::singleShot(0, [] {
    QMenu* menu = nullptr;
    // The checker does not hand out its own menu, so it is looked up among the visible top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<QMenu*>(w)) menu = static_cast<QMenu*>(w);
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
      if (a->data().toList().value(0).toInt() == spIgnoreAll) a->trigger();
    // Triggering an action from code does not close the menu; closing it lets PopupForWord return.
    menu->close();
  });
  std::string word = "zork";
  EXPECT_EQ(checker.PopupForWord(nullptr, 0xFE, 0, 0, word), spIgnoreAll);
  EXPECT_TRUE(checker.InternalList().IsIgnored("zork"));
}

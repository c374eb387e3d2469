// What the dictionary editor changes reaches the dictionary file, whatever the order of the
// changes and however often the dictionary is saved.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <cerrno>
#include <functional>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "spell/dialogs/customdictionariesdialog.h"
#include "spell/dialogs/dictionaryeditdialog.h"
#include "spell/dialogs/spellchecker.h"
#include "spell/dictionaries/customdictionary.h"
#include "tests/spell/spell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

class DictionaryEditorFile : public testing::Test {
 protected:
  void SetUp() override {
    folder = testenv::FreshDir("keptwords");
    spelltest::SetUpChecker(checker, folder);
    file = folder + "words.adu";
    ASSERT_TRUE(dictionary.SetFilename(file));
  }

  // Runs the editor on the dictionary; the user's steps act on its controls.
  void Edit(const std::function<void(TCustomDictionaryEditDialog&)>& steps) {
    testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
      steps(dynamic_cast<TCustomDictionaryEditDialog&>(dialog));
      return QDialog::Accepted;
    });
    checker.ShowEditCustomDictionaryDialog(nullptr, &dictionary);
    ASSERT_TRUE(testenv::Desktop().modalAnswers.empty());
  }

  static void AddWord(TCustomDictionaryEditDialog::WordSheet& sheet, const char* word) {
    sheet.edit->setText(word);
    ASSERT_TRUE(sheet.add->isEnabled()) << word;
    QTest::mouseClick(sheet.add, Qt::LeftButton);
  }

  static void DeleteWord(TCustomDictionaryEditDialog::WordSheet& sheet, const char* word) {
    sheet.edit->setText(word);
    ASSERT_TRUE(sheet.remove->isEnabled()) << word;
    QTest::mouseClick(sheet.remove, Qt::LeftButton);
  }

  // The dictionary as the next run reads it from the file.
  std::unique_ptr<TCustomDictionary> Reread() {
    auto check = std::make_unique<TCustomDictionary>();
    EXPECT_TRUE(check->SetFilename(file));
    return check;
  }

  std::string folder, file;
  TSpellChecker checker;
  TCustomDictionary dictionary;
};

std::size_t Occurrences(const std::string& bytes, const std::string& word) {
  std::size_t count = 0;
  for (auto at = bytes.find(word); at != std::string::npos; at = bytes.find(word, at + 1)) ++count;
  return count;
}

}  // namespace

using KeptDictionary = DictionaryEditorFile;
using WorkingDayDictionary = DictionaryEditorFile;

// The second save of the loaded dictionary replays the session's changes onto the file: a word
// removed and added again, a new replacement and a word moved to the excluded ones all survive.
TEST_F(KeptDictionary, ChangesReachTheFileInTheOrderMade) {
  ASSERT_TRUE(dictionary.AddIgnore("zork"));
  ASSERT_TRUE(dictionary.AddIgnore("frob"));
  ASSERT_TRUE(dictionary.AddAutoCorrect("teh", "ten"));
  ASSERT_TRUE(dictionary.Save());
  Edit([](TCustomDictionaryEditDialog& d) {
    DeleteWord(d.Added, "zork");
    AddWord(d.Added, "zork");
    DeleteWord(d.Added, "frob");
    d.PageControl->setCurrentIndex(2);
    AddWord(d.Excluded, "frob");
    d.PageControl->setCurrentIndex(1);
    d.ReplaceEdit->setText("teh");
    d.WithEdit->setText("the");
  });
  ASSERT_TRUE(dictionary.Save());
  auto check = Reread();
  EXPECT_TRUE(check->IsIgnored("zork"));
  EXPECT_TRUE(check->IsExcluded("frob"));
  std::string replacement;
  EXPECT_TRUE(check->GetAutoCorrect("teh", replacement));
  EXPECT_EQ(replacement, "the");
}

// A save that fails leaves the words in memory through an unload; the next save writes them.
TEST_F(KeptDictionary, WordsStayWhileTheirSaveFails) {
  Edit([](TCustomDictionaryEditDialog& d) { AddWord(d.Added, "precious"); });
  ASSERT_TRUE(CreateDir(file));  // a folder in the file's place: the write fails
  dictionary.SetLoaded(false);
  EXPECT_TRUE(dictionary.Loaded());
  EXPECT_TRUE(dictionary.IsIgnored("precious"));
  ASSERT_TRUE(RemoveDir(file));
  dictionary.SetLoaded(false);
  EXPECT_FALSE(dictionary.Loaded());
  EXPECT_TRUE(Reread()->IsIgnored("precious"));
}

// A word deleted in the editor leaves the file; adding it again stores it once.
TEST_F(WorkingDayDictionary, ARemovedWordLeavesTheFile) {
  Edit([](TCustomDictionaryEditDialog& d) {
    AddWord(d.Added, "secretword");
    AddWord(d.Added, "kept");
  });
  ASSERT_TRUE(dictionary.Save());
  Edit([](TCustomDictionaryEditDialog& d) { DeleteWord(d.Added, "secretword"); });
  ASSERT_TRUE(dictionary.Save());
  EXPECT_EQ(Occurrences(testenv::Slurp(file), "secretword"), 0u);
  Edit([](TCustomDictionaryEditDialog& d) { AddWord(d.Added, "secretword"); });
  ASSERT_TRUE(dictionary.Save());
  EXPECT_EQ(Occurrences(testenv::Slurp(file), "secretword"), 1u);
  auto check = Reread();
  EXPECT_TRUE(check->IsIgnored("secretword"));
  EXPECT_TRUE(check->IsIgnored("kept"));
  EXPECT_EQ(check->GetIgnoreCount(), 2);
}

// The dictionary list's editor works on a copy opened for it: when that copy cannot be written
// on a full disk, the user is told and the words come back with the next open of the file.
TEST(SaidRightDictionaryEditor, WordsOfAFailedSaveAreKeptAndSaid) {
  testenv::SmallDisk disk("saidright-dictionary", 1024);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  TSpellChecker checker;
  spelltest::SetUpChecker(checker, disk.Dir());
  checker.Config().EnsureLoaded();
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& list = dynamic_cast<TCustomDictionariesDialog&>(dialog);
    testenv::Desktop().modalAnswers.push_back([](QDialog& box) {
      dynamic_cast<TNewCustomDictionary&>(box).NameEdit->setText("Work");
      return QDialog::Accepted;
    });
    list.NewButtonClick();
    testenv::Desktop().modalAnswers.push_back([&](QDialog& editor) {
      auto& d = dynamic_cast<TCustomDictionaryEditDialog&>(editor);
      d.Added.edit->setText("precious");
      QTest::mouseClick(d.Added.add, Qt::LeftButton);
      disk.Fill();
      return QDialog::Accepted;
    });
    list.EditButtonClick();
    return QDialog::Accepted;
  });
  checker.ShowCustomDictionariesDialog(nullptr);
  ASSERT_TRUE(testenv::Desktop().modalAnswers.empty());

  const auto& shown = testenv::Desktop().shown;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("Work.adu"), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find(files::WriteFailureReason(ENOSPC)), std::string::npos);

  ASSERT_TRUE(DeleteFile(disk.Dir() + "filler"));
  checker.ReleaseDictionaries();
  TCustomDictionary reread;
  ASSERT_TRUE(reread.SetFilename(disk.Dir() + "Work.adu"));
  EXPECT_TRUE(reread.IsIgnored("precious"));
}

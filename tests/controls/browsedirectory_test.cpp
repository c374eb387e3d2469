// The folder-browse dialog: its option and start-folder tables, the path fitting of its status
// line, Selection, and Execute answered by the scripted desktop.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls/browsedir/browsedirectorydlg.h"
#include "controls/browsedir/browsedirectoryform.h"
#include "controls/browsedir/pathfitting.h"
#include "controls/shellicons.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

using namespace browsedir;

// Measures a text as its number of characters, so the widths in these tests are plain character
// counts: "Школа..." measures 8, although its UTF-8 form takes 13 bytes.
int OneUnitPerCharacter(const std::string& text) { return static_cast<int>(utf8::CharCount(text)); }

TEST(BrowseDirectoryOptions, ImpliedOptionsShellFlagsAndStartFolders) {
  struct Row {
    // The first column goes into SetOptions, the second is what Options must give back. Some
    // options bring others along: bfShareable adds bfUseNewUI, bfEditBox and bfNewDialogStyle,
    // while bfDirectoriesOnly and bfComputers add nothing.
    unsigned options, completed;
  } rows[] = {
      {bfIncludeURLs, bfIncludeFiles | bfEditBox | bfIncludeURLs | bfNewDialogStyle | bfUseNewUI},
      {bfShareable, bfShareable | bfUseNewUI | bfEditBox | bfNewDialogStyle},
      {bfUseNewUI, bfUseNewUI | bfEditBox | bfNewDialogStyle},
      {bfDirectoriesOnly | bfComputers, bfDirectoriesOnly | bfComputers},
      {0, 0},
  };
  for (const Row& r : rows) {
    // A new dialog for each row, so no option carries over from the row before.
    TBrowseDirectoryDlg dialog;
    dialog.SetOptions(r.options);
    EXPECT_EQ(dialog.Options(), r.completed) << r.options;
  }
  // The flags are or-ed together: 0x1000 for computers, 0x10 for the edit box and 0x1 for
  // directories only give 0x1011.
  EXPECT_EQ(BrowseFlagsToShellFlags(bfDirectoriesOnly | bfComputers | bfEditBox), 0x1011u);
  EXPECT_EQ(BrowseFlagsToShellFlags(bfUseNewUI | bfShareable | bfPrinters), 0xA050u);
  // The conversion does not add implied options itself: bfIncludeURLs is passed here without
  // bfEditBox, and the 0x10 of the edit box is absent from 0x40CA. Completing the set is the work
  // of SetOptions.
  EXPECT_EQ(BrowseFlagsToShellFlags(bfDomainOnly | bfAncestors | bfIncludeFiles | bfIncludeURLs |
                                    bfNewDialogStyle),
            0x40CAu);

  // nt is the folder number by default, old the one given when the second argument is false. They
  // differ only for the four idCommon folders, which then fall back to the user's own folder:
  // idCommonDesktopDirectory turns from 0x19 into 0x10, the number of idDesktopDirectory.
  struct Root {
    TRootID id;
    int nt, old;
  } roots[] = {{idDesktop, 0x00, 0x00},          {idRecycleBin, 0x0A, 0x0A},
               {idDesktopDirectory, 0x10, 0x10}, {idTemplates, 0x15, 0x15},
               {idCommonStartMenu, 0x16, 0x0B},  {idCommonPrograms, 0x17, 0x02},
               {idCommonStartup, 0x18, 0x07},    {idCommonDesktopDirectory, 0x19, 0x10},
               {idPrintHood, 0x1B, 0x1B},        {idDesktopExpanded, 0xFEFE, 0xFEFE}};
  for (const Root& r : roots) {
    EXPECT_EQ(RootIdToFolderNumber(r.id), r.nt) << r.id;
    EXPECT_EQ(RootIdToFolderNumber(r.id, false), r.old) << r.id;
  }
}

// A text too wide loses whole characters, never a byte of one.
TEST(UnicodeInsideBrowseDirectory, FittingCutsWholeCharacters) {
  // Five letters and three dots fill the width of 8 exactly, so a text as wide as the window still
  // counts as fitting.
  EXPECT_EQ(FitTextToWindow("Школа ✓ Grüße", 8, OneUnitPerCharacter), "Школа...");
  EXPECT_EQ(FitTextToWindow("✓😀ü✓😀", 4, OneUnitPerCharacter), "✓...");
  // The whole path measures 30. With its first two folders replaced by dots it measures exactly
  // 23.
  EXPECT_EQ(FitPathToWindow("\\home\\Школа\\Гимназия\\café.html", 23, OneUnitPerCharacter),
            "\\...\\Гимназия\\café.html");
}

TEST(BrowseDirectoryPaths, FittingStepsOneUnitPerCharacter) {
  const std::string path = "D:\\Program Files\\Common\\Tools\\app.exe";
  // Folders go from the left, one at a time, until the rest fits: the path measures 37, then 27,
  // 20 and 14. After that the drive goes, leaving 11, and finally the dots, leaving 7. The file
  // name itself is never cut, so width 3 still gives "app.exe".
  struct Row {
    int width;
    const char* fitted;
  } rows[] = {{100, "D:\\Program Files\\Common\\Tools\\app.exe"},
              {30, "D:\\...\\Common\\Tools\\app.exe"},
              {25, "D:\\...\\Tools\\app.exe"},
              {19, "D:\\...\\app.exe"},
              {13, "...\\app.exe"},
              {10, "app.exe"},
              {3, "app.exe"}};
  for (const Row& r : rows)
    EXPECT_EQ(FitPathToWindow(path, r.width, OneUnitPerCharacter), r.fitted) << r.width;
  // A path that starts with a backslash keeps it in front of the dots, here for a width of exactly
  // 9.
  EXPECT_EQ(FitPathToWindow("\\home\\u\\site", 9, OneUnitPerCharacter), "\\...\\site");

  EXPECT_EQ(FitTextToWindow("abcdefghij", 10, OneUnitPerCharacter), "abcdefghij");
  EXPECT_EQ(FitTextToWindow("abcdefghij", 8, OneUnitPerCharacter), "abcde...");
  // The dots are the least that is left of a text that does not fit, even where they are wider
  // than the window.
  EXPECT_EQ(FitTextToWindow("abc", 1, OneUnitPerCharacter), "...");

  // A single shortening step on the folder part alone. Dots from an earlier step are dropped
  // together with the next folder, so "\a\b\" becomes "\...\b\" and then "\...\". When no folder
  // is left, the result is empty.
  struct Part {
    const char *folder, *shortened;
  } parts[] = {{"\\a\\b\\", "\\...\\b\\"},
               {"\\...\\b\\", "\\...\\"},
               {"...\\", ""},
               {"\\", ""},
               {"a\\b\\", "...\\b\\"},
               {"a", ""}};
  for (const Part& p : parts) {
    // ShortenFolderPart changes its argument in place, so it gets a copy of the table's text.
    std::string folder = p.folder;
    ShortenFolderPart(folder);
    EXPECT_EQ(folder, p.shortened) << p.folder;
  }

  // A trailing backslash is dropped except from a root: "\" and "D:\" keep theirs, and a bare "D:"
  // gains one.
  struct Selection {
    const char *path, *text;
  } selections[] = {{"", ""},         {"\\", "\\"},   {"D:", "D:\\"},           {"D:\\", "D:\\"},
                    {"\\a\\", "\\a"}, {"ab\\", "ab"}, {"D:\\dir\\", "D:\\dir"}, {"x", "x"}};
  for (const Selection& s : selections) EXPECT_EQ(BrowseSelectionText(s.path), s.text) << s.path;
}

TEST(BrowseDirectorySelection, ExistingFoldersGetABackslashAndMayFollowInTheStatus) {
  const std::string dir = testenv::FreshDir("browse-selection");
  TBrowseDirectoryDlg dialog;
  // The directory from FreshDir ends with a backslash. It is taken off here to see SetSelection
  // put it back, which it does only for a folder that exists.
  dialog.SetSelection(ExcludeTrailingBackslash(dir));
  EXPECT_EQ(dialog.Selection(), dir);
  dialog.SetSelection(dir + "missing");
  EXPECT_EQ(dialog.Selection(), dir + "missing");
  dialog.SetSelection("C:\\");
  EXPECT_EQ(dialog.Selection(), "C:\\");
  // With ShowSelectionInStatus still off, none of the selections above reached the status text.
  // Switching it on affects the selections made afterwards.
  EXPECT_EQ(dialog.StatusText(), "");
  dialog.ShowSelectionInStatus = true;
  dialog.SetSelection(dir);
  EXPECT_EQ(dialog.StatusText(), dir);
}

class BrowseDirectoryExecute : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop's queue of answers is shared between tests, so one left over from another test
    // would otherwise be given to the wrong dialog.
    testenv::Desktop().Clear();
    dir = testenv::FreshDir("browse");
    ASSERT_TRUE(ForceDirectories(dir + "a\\b"));
  }
  // Answers the next dialog with the driver; its result.
  void Answer(std::function<void(TBrowseDirectoryForm&)> drive) {
    // The cast is unchecked, so the next modal dialog must be a browse form. The driver runs
    // inside Execute, and whatever it captures by reference must live until then. It has to close
    // the form itself, by a button or reject, because the form's result becomes the dialog's
    // answer.
    testenv::Desktop().modalAnswers.push_back([drive](QDialog& d) {
      auto& form = static_cast<TBrowseDirectoryForm&>(d);
      drive(form);
      return form.result();
    });
  }
  // Ends with a backslash, so names are appended to it directly.
  std::string dir;
};

TEST_F(BrowseDirectoryExecute, GivesTheChosenFolderAndEmptyOnCancel) {
  TBrowseDirectoryDlg dialog;
  EXPECT_STREQ(dialog.Version, "TBrowseDirectoryDlg v2.62");
  EXPECT_EQ(dialog.ImageIndex(), -1);
  dialog.Title = "Папка проекта"_w;
  dialog.SetSelection(dir + "a");
  Answer([&](TBrowseDirectoryForm& form) {
    EXPECT_EQ(form.TitleLabel->text(), QString::fromUtf8("Папка проекта"));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Обзор папок"));
    EXPECT_EQ(form.Tree->GetPath(), dir + "a");  // preselected
    EXPECT_TRUE(form.EditBox->isHidden());
    EXPECT_TRUE(form.StatusLabel->isHidden());
    // The tree works with paths without a trailing backslash, while Selection returns the chosen
    // folder with one.
    form.Tree->SetPath(dir + "a\\b");
    form.OkBtn->click();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Selection(), dir + "a\\b\\");
  // The chosen folder's icon: the one every folder shares.
  const int folderIcon = dialog.ImageIndex();
  EXPECT_GE(folderIcon, 0);
  EXPECT_EQ(folderIcon, PathIconIndex(files::ToNative(dir + "a")));
  EXPECT_EQ(PathIconIndex(files::ToNative(dir + "missing")), -1);

  Answer([](TBrowseDirectoryForm& form) { form.CancelBtn->click(); });
  EXPECT_FALSE(dialog.Execute());
  // A cancel clears the selection, even the folder chosen by the Execute before it.
  EXPECT_EQ(dialog.Selection(), "");
  EXPECT_EQ(dialog.ImageIndex(), folderIcon);  // a cancel leaves it
  EXPECT_FALSE(dialog.Execute());              // no answer: rejected
}

TEST_F(BrowseDirectoryExecute, EditBoxTakesTypedFoldersAndValidates) {
  TBrowseDirectoryDlg dialog;
  dialog.SetOptions(bfEditBox);
  dialog.SetSelection(dir);
  std::vector<std::string> failed;
  bool cancel = false;
  // The handler gets the text just as it was typed. Leaving c false keeps the dialog open for
  // another try; setting it true ends the dialog as a cancel.
  dialog.OnValidateFailed = [&](const std::string& path, bool& c) {
    failed.push_back(path);
    c = cancel;
  };
  Answer([&](TBrowseDirectoryForm& form) {
    EXPECT_FALSE(form.EditBox->isHidden());
    form.EditBox->setText("missing");
    form.OkBtn->click();  // refused: the dialog stays open
    EXPECT_EQ(form.result(), 0);
    // A typed relative name is resolved against the selected folder, so "a" gives the folder a
    // below dir.
    form.EditBox->setText("a");
    form.OkBtn->click();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Selection(), dir + "a\\");
  EXPECT_EQ(failed, std::vector<std::string>{"missing"});

  // The handler holds cancel by reference, so this changes the answer of the one already
  // installed.
  cancel = true;
  Answer([](TBrowseDirectoryForm& form) {
    form.EditBox->setText("missing");
    form.OkBtn->click();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Selection(), "");
}

TEST_F(BrowseDirectoryExecute, StatusCaptionOkButtonAndEvents) {
  TBrowseDirectoryDlg dialog;
  dialog.SetCaption("Выбор"_w);
  dialog.SetOptions(bfNewDialogStyle | bfDirectoriesOnly);
  dialog.ShowSelectionInStatus = true;
  dialog.SetSelection(dir);
  int created = 0;
  std::vector<std::string> changes;
  dialog.OnCreate = [&] { ++created; };
  dialog.OnSelChanged = [&](const std::string& path) { changes.push_back(path); };
  Answer([&](TBrowseDirectoryForm& form) {
    EXPECT_EQ(created, 1);
    EXPECT_EQ(dialog.Caption(), "Выбор"_w);
    EXPECT_FALSE(form.StatusLabel->isHidden());
    EXPECT_TRUE(form.EditBox->isHidden());  // shown only with the edit box option
    for (const QWidget* child : form.findChildren<QWidget*>()) {
      const auto* label = qobject_cast<const QLabel*>(child);
      EXPECT_FALSE(label && label->text() == "foo");
    }
    // Drops whatever was reported while the form was opening, so that only the change made next is
    // counted.
    changes.clear();
    form.Tree->SetPath(dir + "a");
    EXPECT_EQ(changes, std::vector<std::string>{dir + "a"});
    EXPECT_EQ(dialog.StatusText(), dir + "a");
    dialog.SetEnableOKButton(false);
    EXPECT_FALSE(form.OkBtn->isEnabled());
    dialog.SetEnableOKButton(true);
    EXPECT_TRUE(form.OkBtn->isEnabled());
    // A long status line is shortened to the label's width.
    form.show();
    // Makes the label too narrow for the path, whatever the length of the test directory.
    form.StatusLabel->setFixedWidth(60);
    dialog.SetStatusText(dir + "a\\b");
    EXPECT_NE(form.StatusLabel->text().toStdString().find("..."), std::string::npos);
    // Turning the fitting off brings back the whole text without setting it again. The label shows
    // the path in its native form, while StatusText keeps the backslashes.
    dialog.SetFitStatusText(false);
    EXPECT_EQ(form.StatusLabel->text().toStdString(), files::ToNative(dir + "a\\b"));
    form.reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Caption(), "Выбор"_w);
}

}  // namespace

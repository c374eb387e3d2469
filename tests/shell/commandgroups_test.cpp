// Each command group on a fake window: the commands bound by id act on the pages, the tree and
// the views through the window's interfaces only.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <cstdio>
#include <fstream>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shell/commands/editcommands.h"
#include "shell/commands/filecommands.h"
#include "shell/commands/formatcommands.h"
#include "shell/commands/helpcommands.h"
#include "shell/commands/insertcommands.h"
#include "shell/commands/previewcommands.h"
#include "shell/commands/projectcommands.h"
#include "shell/commands/toolscommands.h"
#include "shell/commands/treecommands.h"
#include "shell/commands/viewcommands.h"
#include "tests/shell/fake_command_window.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using Calls = std::vector<std::string>;

// Fixture shared by the command groups. The group gets its view of the program from the fake
// window's context and registers its handlers there, so a test runs a command by id and then reads
// the outcome from the window's pages, tree and call list, or from the test desktop.
template <class Group>
class CommandGroupTest : public testing::Test {
 protected:
  // Registering here binds the handlers before any test body runs; without it Run would find
  // commands with nothing behind them.
  CommandGroupTest() : group(window.Context()) { group.Register(); }
  // The desktop record is shared by the whole process, so messages, started programs and help
  // keywords left by an earlier test must go first.
  void SetUp() override { testenv::Desktop().Clear(); }
  // The result tells whether a handler ran. Only the close test checks it, so elsewhere a mistyped
  // id shows up as a missing effect.
  bool Run(const std::string& id) { return window.commands.Run(id); }

  // Declared before the group on purpose: members are built in order and destroyed in reverse, so
  // the window the group was given exists for the group's whole life.
  FakeCommandWindow window;
  Group group;
};

using FileCommandsTest = CommandGroupTest<TFileCommands>;
TEST_F(FileCommandsTest, CloseAsksForTheActivePageAndExitClosesTheWindow) {
  window.AddPage("first");
  // The page added last is the active one, so this is the page that the close command takes away.
  TMyEdit& second = window.AddPage("second");
  ASSERT_TRUE(Run("CloseFileM"));
  EXPECT_EQ(window.Pages(), std::vector<TMyEdit*>{window.pages[0].get()});
  EXPECT_NE(window.ActiveEditor(), &second);
  // Read before the exit command runs, so the single menu update belongs to closing the page.
  EXPECT_EQ(window.menuUpdates, 1);
  Run("ExitFileM");
  EXPECT_EQ(window.calls, (Calls{"close page asking", "close window"}));
}

using EditCommandsTest = CommandGroupTest<TEditCommands>;
TEST_F(EditCommandsTest, SelectAllAndWordWrapActOnTheActivePage) {
  TMyEdit& page = window.AddPage("one\ntwo");
  Run("SelectAllEditM");
  // The page was filled with a bare line feed, yet the selection comes back with CR LF between its
  // lines.
  EXPECT_EQ(page.GetSelText(), "one\r\ntwo");
  // Running by id bypasses the button whose click would toggle the state, so the test sets the
  // check itself and the handler carries it over to the page.
  window.commands.SetChecked("WWBtn", true);
  Run("WWBtn");
  EXPECT_TRUE(page.WordWrap());
  window.commands.SetChecked("WWBtn", false);
  Run("WWBtn");
  EXPECT_FALSE(page.WordWrap());
}

using FormatCommandsTest = CommandGroupTest<TFormatCommands>;
TEST_F(FormatCommandsTest, IndentAndEditorMode) {
  TMyEdit& page = window.AddPage("text");
  page.SetCaretXY({2, 1});
  Run("AddIndentBtn");
  EXPECT_EQ(page.Lines().Get(0), "   text");
  // Three spaces go in at the start of the line, not at the caret, and the caret moves with its
  // text: column 2 becomes 5.
  EXPECT_EQ(page.CaretX(), 5);
  Run("HTML1");
  EXPECT_EQ(page.FLangIndex, 0);
  // The mode box entry is one past the language index here: language 0 selects entry 1.
  EXPECT_EQ(window.calls, (Calls{"language 0", "mode box 1"}));
}

using ViewCommandsTest = CommandGroupTest<TViewCommands>;
TEST_F(ViewCommandsTest, PagesStepRoundAndCustomizingStarts) {
  TMyEdit& first = window.AddPage("1");
  TMyEdit& second = window.AddPage("2");
  // The second page is active, so stepping forward wraps to the first, and stepping back from
  // there wraps to the second again.
  Run("NextPage1");
  EXPECT_EQ(window.ActiveEditor(), &first);
  Run("Prevpage1");
  EXPECT_EQ(window.ActiveEditor(), &second);
  Run("ShowTBPrefsM");
  EXPECT_EQ(window.calls, Calls{"customize"});
}

using ProjectCommandsTest = CommandGroupTest<TProjectCommands>;
TEST_F(ProjectCommandsTest, SaveAndCloseGoThroughTheSession) {
  Run("SaveProjM");
  Run("CloseProjM");
  // No project is open in the fake window. The test checks that both commands hand the work over,
  // in the order they were run.
  EXPECT_EQ(window.calls, (Calls{"save project pages", "close project asking"}));
}

using TreeCommandsTest = CommandGroupTest<TTreeCommands>;
TEST_F(TreeCommandsTest, SortOrdersTheMenuNodesChildren) {
  auto* root = static_cast<QTreeWidgetItem*>(window.tree.AddRootNode("root", nullptr, 0));
  // Added in the wrong order, so that the expected result can come only from a real sort.
  window.tree.AddSubDirNode(root, "b", 0);
  window.tree.AddSubDirNode(root, "A", 0);
  // The command sorts below the node the menu was opened on, which is set here by hand, and that
  // node ends up as the current one.
  window.tree.MenuNode = root;
  Run("Sortnode1");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(TProjTree::Caption(root->child(0)), "A");
  EXPECT_EQ(window.tree.currentItem(), root);
}

using WorkingDayOpenFiles = CommandGroupTest<TFileCommands>;
// Every chosen file is opened; the ones not there are named in one message.
TEST_F(WorkingDayOpenFiles, EveryChosenFileOpensAndTheMissingAreNamed) {
  const std::string dir = testenv::FreshDir("openseveral");
  for (const char* name : {"a.htm", "notes.txt"}) ASSERT_TRUE(WriteFileBytes(dir + name, "x"));
  // One entry answers one file dialog, here with three chosen paths. The last was never created,
  // so it must be reported instead of opened.
  testenv::Desktop().fileAnswers.push_back({dir + "a.htm", dir + "notes.txt", dir + "gone.htm"});
  Run("OpenFileM");
  EXPECT_EQ(window.calls, (Calls{"open " + dir + "a.htm", "open " + dir + "notes.txt"}));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Не найдены файлы:\n"_w + files::ShownPathText(dir + "gone.htm"));
}

using InsertCommandsTest = CommandGroupTest<TInsertCommands>;
TEST_F(InsertCommandsTest, TextOfAFileGoesInAsLines) {
  const std::string file = testing::TempDir() + "insert_text.txt";
  // Binary mode keeps the CR LF as written. The last line has no line end of its own, and the
  // insertion adds one.
  std::ofstream(file, std::ios::binary) << "one\r\ntwo";
  TMyEdit& page = window.AddPage("");
  testenv::Desktop().fileAnswers.push_back({file});
  Run("InstTextFFM");
  EXPECT_EQ(page.GetText(), "one\r\ntwo\r\n");
  // Without a project no node is inserted.
  Run("Createlink1");
  EXPECT_EQ(page.GetText(), "one\r\ntwo\r\n");
  std::remove(file.c_str());
}

using ToolsCommandsTest = CommandGroupTest<TToolsCommands>;
TEST_F(ToolsCommandsTest, MailAttachesThePagesFileOnly) {
  window.AddPage("untitled");
  // This page has no file name, so there is nothing to attach and no mail program may start.
  Run("SendDiskADX");
  EXPECT_TRUE(testenv::Desktop().started.empty());
  window.AddPage("named", "/tmp/page.html");
  Run("SendDiskADX");
  EXPECT_EQ(testenv::Desktop().started,
            (std::vector<std::vector<std::string>>{{"xdg-email", "--attach", "/tmp/page.html"}}));
}

using PreviewCommandsTest = CommandGroupTest<TPreviewCommands>;
TEST_F(PreviewCommandsTest, SwapTogglesThePreviewAndFtpNeedsARootNode) {
  int browsed = 0;
  // The launcher table outlives the test while the lambda refers to a local counter, so the entry
  // has to be erased before the test returns.
  Launchers()["BrowseFtp"] = [&browsed](const TLaunchPlace&) { return ++browsed; };
  Run("SwapSrcPrevBtn");
  Run("FTPConnect");
  // The launcher is registered, so a count of 0 shows that the command itself stopped for want of
  // a root node.
  EXPECT_EQ(browsed, 0);
  EXPECT_EQ(window.calls, Calls{"toggle preview"});
  Launchers().erase("BrowseFtp");
}

using HelpCommandsTest = CommandGroupTest<THelpCommands>;
TEST_F(HelpCommandsTest, ContextHelpLooksUpTheSelection) {
  TMyEdit& page = window.AddPage("table border");
  page.SetBlockBegin({1, 1});
  // The block's end column is exclusive: columns 1 to 5 are selected, which is the word "table"
  // without the space after it.
  page.SetBlockEnd({6, 1});
  Run("HelpcontextM");
  EXPECT_EQ(testenv::Desktop().helpKeywords, std::vector<std::string>{"table"});
}

}  // namespace
}  // namespace shelltest

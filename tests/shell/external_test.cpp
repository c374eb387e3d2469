// Outside programs: the argument lists the browser and application lists give, the targets
// (page, tree file, sample page) and when there is one, the companion programs and the mail
// program.
#include <QFile>
#include <QFileInfo>
#include <QTreeWidgetItem>

#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/external/programarguments.h"
#include "shell/projtree.h"
#include "shellapi/runwith.h"
#include "shellapi/samplepreview.h"
#include "tests/bars/menu_watcher.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using Args = std::vector<std::string>;

TEST(RunWithArgumentsTest, TemplateSplitsLikeACommandLine) {
  struct Case {
    const char* templ;
    const char* target;
    Args expected;
  };
  const Case cases[] = {
      {"", "C:\\My Site\\a.html", {"C:\\My Site\\a.html"}},
      {"%1", "C:\\My Site\\a.html", {"C:\\My Site\\a.html"}},
      {"\"%1\"", "C:\\My Site\\a.html", {"C:\\My Site\\a.html"}},
      {"-new-tab %1 --again=%1", "x.html", {"-new-tab", "x.html", "--again=x.html"}},
      {"  -a   \"two words\"  ", "t", {"-a", "two words"}},
      {"-p \"\"", "t", {"-p", ""}},
      {"-url%1%1", "%1", {"-url%1%1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    EXPECT_EQ(RunWithArguments(c.templ, c.target), c.expected);
  }
}

class ExternalProgramsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
    RunWithHooks().Browsers = {{"Recorder", "/usr/bin/recorder", "C:\\work\\", "-x %1 %1"},
                               {"Plain", "/usr/bin/plain", "", ""}};
    RunWithHooks().Apps = {{"Editor", "/usr/bin/editor", "", ""}};
    RunWithHooks().ListsChanged();
  }
  void TearDown() override {
    DropPages(*form);
    Close(form);
    RunWithHooks() = TRunWithHooks();
    CompanionPaths() = TCompanionPaths();
    ShellTest::TearDown();
  }
  TbxBarButton* Item(const char* menu, int index) {
    TbxBarItemLink* link = form->MenuOf(menu)->ItemLinks().Items(index);
    return link ? dynamic_cast<TbxBarButton*>(link->Item()) : nullptr;
  }
  const Args& LastStart() { return testenv::Desktop().started.back(); }
  // The site's project with its page open and the window shown; the tree's node of
  // www\css\print\print.css.
  QTreeWidgetItem* OpenSiteWithItsPage(const FixtureSite& site) {
    form->OpenDocument(site.project);
    form->OpenFilePage(site.page, 0, 1);
    form->show();
    return form->FindUnitNode(2, 0);
  }

  std::unique_ptr<TMainForm> form;
};

TEST_F(ExternalProgramsTest, ListsBecomeMenuEntriesThatStartTheirPrograms) {
  ASSERT_EQ(form->MenuOf("Tools/&Browse with")->ItemLinks().Count(), 2);
  EXPECT_EQ(Item("Tools/&Browse with", 0)->objectName(), "BrowserItem0");
  EXPECT_EQ(Item("Tools/&Browse with", 0)->Tag, 101);
  EXPECT_EQ(ShortCutToText(Item("Tools/&Browse with", 1)->ShortCut()), "Alt+3");
  EXPECT_EQ(Item("Tools/&Run with", 0)->Tag, 201);

  const FixtureSite site = MakeFixtureSite("external");
  const std::string spaced = site.dir + "my page.html";
  WriteFileBytes(spaced, "<p>x</p>");
  form->OpenDocument(spaced);
  Item("Tools/&Browse with", 0)->Click();
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/recorder", "-x", spaced, spaced}));
  Item("Tools/&Browse with", 1)->Click();
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/plain", spaced}));
  Item("Tools/&Run with", 0)->Click();
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/editor", spaced}));

  // With no lists the sub-menus are off.
  RunWithHooks().Browsers.clear();
  RunWithHooks().ListsChanged();
  form->UpdateMenuStates();
  EXPECT_FALSE(form->MenuOf("Tools/&Browse with")->Enabled());
  EXPECT_TRUE(form->MenuOf("Tools/&Run with")->Enabled());
}

// An untitled page: the browser gets its fresh temporary copy, an application nothing.
TEST_F(ExternalProgramsTest, UntitledPageTargets) {
  TMyEdit* page = form->Pages().NewEditorPage();
  page->SetText("<p>draft</p>");
  form->MainCommands().Preview().RunWith(true, 102);
  const std::string copy = LastStart().at(1);
  EXPECT_EQ(testenv::Slurp(copy), "<p>draft</p>");
  form->MainCommands().Preview().RunWith(true, 102);
  EXPECT_NE(LastStart().at(1), copy);  // every preview writes a new copy
  form->MainCommands().Preview().RunWith(false, 201);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/editor", ""}));
}

// A modified page: a browser gets a private copy of its text beside it, an application the file as
// last saved; neither writes the page's file.
TEST_F(ExternalProgramsTest, UserSaidBrowseAndRunWithLeaveAModifiedPagesFile) {
  const std::string file = testenv::FreshDir("external-modified") + "page.html";
  WriteFileBytes(file, "<p>saved</p>");
  form->OpenDocument(file);
  form->ActiveEditor()->SetSelText("<p>typed</p>");
  Item("Tools/&Browse with", 1)->Click();
  const std::string copy = LastStart().at(1);
  EXPECT_EQ(ExtractFilePath(copy), ExtractFilePath(file));
  EXPECT_TRUE(ExtractFileName(copy).starts_with("."));
  EXPECT_EQ(testenv::Slurp(copy), "<p>typed</p><p>saved</p>");
  Item("Tools/&Run with", 0)->Click();
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/editor", file}));
  EXPECT_EQ(testenv::Slurp(file), "<p>saved</p>");
  form->ClosePage(form->ActiveEditor(), false, true);
  EXPECT_FALSE(FileExists(copy));
}

TEST_F(ExternalProgramsTest, TreeFileAndLocalMapping) {
  const FixtureSite site = MakeFixtureSite("external_tree");
  QTreeWidgetItem* node = OpenSiteWithItsPage(site);
  ASSERT_NE(node, nullptr);
  form->Tree()->setCurrentItem(node);
  form->Tree()->setFocus();
  ASSERT_TRUE(testenv::WaitFor([&] { return form->Tree()->hasFocus(); }));
  form->Tree()->MenuOpen = true;
  form->MainCommands().Preview().RunWith(true, 102);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/plain", site.print}));
  EXPECT_FALSE(form->Tree()->MenuOpen);

  // The active page through the local web server: its root has a local address.
  Program().CurrentProject->GetRoot(1)->RootLocalURL = "http://localhost:8080/tpl";
  form->Action("LocalModeTM")->DirectClick();  // "Redirect to Local HTTP"
  EXPECT_TRUE(Program().CurrentUser->UseLocal);
  form->MainCommands().Preview().RunWith(true, 102);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/plain", "http://localhost:8080/tpl/page.html"}));
  form->MainCommands().Preview().RunWith(false, 201);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/editor", site.page}));
}

// The tree's menu closed without a choice leaves the main menu's programs on the page.
TEST_F(ExternalProgramsTest, ATreeMenuClosedWithoutAChoiceLeavesThePageTheTarget) {
  const FixtureSite site = MakeFixtureSite("external_tree_closed");
  QTreeWidgetItem* node = OpenSiteWithItsPage(site);
  ASSERT_NE(node, nullptr);
  QTreeWidget& tree = *form->Tree();
  tree.scrollToItem(node);
  ASSERT_TRUE(
      testenv::WaitFor([&] { return tree.itemAt(tree.visualItemRect(node).center()) == node; }));
  {
    barstest::MenuWatcher watcher;  // closes the menu as it shows
    emit tree.customContextMenuRequested(tree.visualItemRect(node).center());
    EXPECT_EQ(watcher.barMenus, 1);
  }
  form->activateWindow();  // the keys stay in the tree
  tree.setFocus();
  ASSERT_TRUE(testenv::WaitFor([&] { return tree.hasFocus(); }));
  form->MainCommands().Preview().RunWith(true, 102);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/plain", site.page}));
}

TEST_F(ExternalProgramsTest, SamplePreviewOpensTheSamplePageOnce) {
  const FixtureSite site = MakeFixtureSite("external_sample");
  form->OpenDocument(site.page);
  int written = 0;
  form->MainCommands().Preview().SampleWriter = [&] { ++written; };
  form->MainCommands().Preview().SamplePreview = 1;
  form->MainCommands().Preview().RunWith(true, 102);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/plain", SamplePagePath()}));
  EXPECT_EQ(written, 1);
  EXPECT_EQ(form->MainCommands().Preview().SamplePreview, 0);
  form->MainCommands().Preview().RunWith(true, 102);
  EXPECT_EQ(LastStart(), (Args{"/usr/bin/plain", site.page}));
  // Leaving the wizard's menu without a choice forgets the request.
  QTimer::singleShot(50, [] {
    if (TCustombxBarControl* menu = ActiveBarControl()) menu->HideAll();
  });
  BrowseWithSamplePopup()(10, 10, [] {});
  EXPECT_EQ(form->MainCommands().Preview().SamplePreview, 0);
}

// Without a page the programs have nothing to open, unless the tree's menu was opened on a
// file or a wizard shows its sample page; the tree's menu on a folder or a root offers none.
using DisabledWithoutPageProgramsTest = ExternalProgramsTest;

TEST_F(DisabledWithoutPageProgramsTest, OnlyAPageTheTreeMenuOrASamplePageEnablesThem) {
  const auto disabled = [&] {
    std::vector<std::string> names;
    for (const char* menu : {"Tools/&Browse with", "Tools/&Run with"})
      for (int i = 0; i < 2; ++i)
        if (TbxBarButton* item = Item(menu, i); item && !item->Enabled())
          names.push_back(item->objectName().toStdString());
    return names;
  };
  const std::vector<std::string> all{"BrowserItem0", "BrowserItem1", "RunItem0"};
  form->UpdateMenuStates();
  EXPECT_EQ(disabled(), all);
  const FixtureSite site = MakeFixtureSite("external_disabled");
  form->OpenDocument(site.page);
  EXPECT_TRUE(disabled().empty());
  form->Action("CloseFileM")->DirectClick();
  EXPECT_EQ(disabled(), all);
  // Lists read again give new items, in the window's state.
  RunWithHooks().ListsChanged();
  EXPECT_EQ(disabled(), all);

  form->OpenDocument(site.project);
  ASSERT_EQ(form->PageCount(), 0);
  form->show();
  form->Tree()->setFocus();
  ASSERT_TRUE(testenv::WaitFor([&] { return form->Tree()->hasFocus(); }));
  // The tree's menu on a file enables them; on a folder or a root there is no file to open.
  struct Place {
    QTreeWidgetItem* node;
    bool enabled;
  };
  for (const Place& place :
       {Place{form->FindUnitNode(2, 0), true}, Place{form->FindFolderNode(0, "css"), false},
        Place{form->FindRootNode(0), false}}) {
    ASSERT_NE(place.node, nullptr);
    SCOPED_TRACE(place.node->text(0).toStdString());
    form->Tree()->MenuNode = place.node;
    form->Tree()->MenuOpen = true;
    form->UpdateMenuStates();
    EXPECT_EQ(disabled(), place.enabled ? std::vector<std::string>{} : all);
    EXPECT_EQ(form->MenuOf("Tools/&Browse with")->Enabled(), place.enabled);
    EXPECT_EQ(form->MenuOf("Tools/&Run with")->Enabled(), place.enabled);
  }
  form->Tree()->MenuOpen = false;
  form->Session().CloseProjectTree();
  form->UpdateMenuStates();
  EXPECT_EQ(disabled(), all);

  std::vector<std::string> inPopup{"not shown"};
  QTimer::singleShot(50, [&] {
    form->UpdateMenuStates();  // as the sub-menu does when it opens
    inPopup = disabled();
    if (TCustombxBarControl* menu = ActiveBarControl()) menu->HideAll();
  });
  BrowseWithSamplePopup()(10, 10, [] {});
  EXPECT_TRUE(inPopup.empty()) << inPopup.front();
  EXPECT_EQ(disabled(), all);
}

TEST_F(ExternalProgramsTest, CompanionProgramsAndMail) {
  const FixtureSite site = MakeFixtureSite("external_companions");
  form->UpdateMenuStates();
  for (const char* id : {"TemplateToolsM", "TagsToolsM", "FTPToolsM"})
    EXPECT_FALSE(form->Action(id)->Enabled()) << id;
  CompanionPaths().TemplateEditorPath = "/opt/templ";
  CompanionPaths().TagDesignerPath = "/opt/tags";
  CompanionPaths().FtpClientPath = site.index;
  form->OpenDocument(site.page);
  form->UpdateMenuStates();
  form->Action("TemplateToolsM")->DirectClick();
  EXPECT_EQ(LastStart(), (Args{"/opt/templ", "-"}));
  form->Action("TagsToolsM")->DirectClick();
  EXPECT_EQ(LastStart(), (Args{"/opt/tags", "-"}));
  form->Action("SaveAsTemplFileM")->DirectClick();
  EXPECT_EQ(LastStart(), (Args{"/opt/templ", site.page}));
  form->Action("FTPToolsM")->DirectClick();
  EXPECT_EQ(testenv::Desktop().opened.back(), site.index);

  // Mail: the page's text as the body; the file as last saved as the attachment.
  form->ActiveEditor()->SetText("<p>changed</p>");
  form->Action("SentEmailDX")->DirectClick();
  EXPECT_EQ(LastStart(), (Args{"xdg-email", "--body", "<p>changed</p>"}));
  form->Action("SendDiskADX")->DirectClick();
  EXPECT_EQ(LastStart(), (Args{"xdg-email", "--attach", site.page}));
  EXPECT_EQ(testenv::Slurp(site.page), "<p>page</p>\r\n");
  const size_t starts = testenv::Desktop().started.size();
  form->ActiveEditor()->SetText(std::string(128 * 1024 + 1, 'x'));
  form->Action("SentEmailDX")->DirectClick();
  EXPECT_EQ(testenv::Desktop().started.size(), starts);
  ASSERT_FALSE(testenv::Desktop().shown.empty());
  EXPECT_NE(testenv::Desktop().shown.back().text.find("128"), std::string::npos);
}

// A real program standing in for a browser gets the arguments as a list: blanks stay inside.
TEST_F(ExternalProgramsTest, RecordingScriptGetsTheArgumentList) {
  const std::string dir = testenv::FreshDir("external_script");
  const std::string record = files::ToNative(dir + "args.txt");
  const std::string script = files::ToNative(dir + "browser.sh");
  WriteFileBytes(files::FromNative(script),
                 "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record +
                     ".part'; done\nmv '" + record + ".part' '" + record + "'\n");
  QFile::setPermissions(QString::fromStdString(script),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  RunWithHooks().Browsers = {{"Script", files::FromNative(script), "", "--open %1 \"%1\""}};
  RunWithHooks().ListsChanged();
  const std::string page = dir + "two words.html";
  WriteFileBytes(page, "<p>x</p>");
  form->OpenDocument(page);
  desktop::Set(nullptr);  // the real start of a program
  form->MainCommands().Preview().RunWith(true, 101);
  desktop::Set(&testenv::Desktop());
  testenv::WaitFor([&] { return QFileInfo::exists(QString::fromStdString(record)); });
  const std::string native = files::ToNative(page);
  EXPECT_EQ(testenv::Slurp(files::FromNative(record)), "--open\n" + native + "\n" + native + "\n");
}

}  // namespace
}  // namespace shelltest

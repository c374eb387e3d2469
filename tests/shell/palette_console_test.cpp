// The tag palette built from packages, and the script console run against a real page.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/tags/tagcommands.h"
#include "shell/console/consolepanel.h"
#include "shell/console/consolerun.h"
#include "shell/palette/toolbarpalette.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Packages: "Alpha" in use with a separator, an empty caption and a hot key without
// MenuEnabled; "Unused" not in use; "Empty" in use without commands.
std::string WritePackages(const std::string& name) {
  const std::string dir = testenv::FreshDir(name);
  ForceDirectories(dir + "packages");
  const std::string list =
      "[PACKS]\r\nCount=3\r\n"
      "[Pack1]\r\nfilename=alpha.bpk\r\npackname=Alpha\r\ninuse=1\r\n"
      "[Pack2]\r\nfilename=unused.bpk\r\npackname=Unused\r\ninuse=0\r\n"
      "[Pack3]\r\nfilename=empty.bpk\r\npackname=Empty\r\ninuse=1\r\n";
  const std::string alpha =
      "[MAINDATA]\r\nName=Alpha\r\nCompCount=4\r\n"
      "[Comp1]\r\nShortName=B\r\nLongName=Bold <B>\r\nCaption=Bold\r\nHotkey=Ctrl+B\r\n"
      "MenuEnabled=1\r\nMarco=editor maketag \"<B>\" {$1,0}\r\n"
      "[Comp2]\r\nTrueButton=0\r\n"
      "[Comp3]\r\nShortName=I\r\nLongName=Italic\r\nCaption=\r\nHotkey=Ctrl+I\r\n"
      "MenuEnabled=0\r\nMarco=print \"i\"\r\n"
      "[Comp4]\r\nShortName=BR\r\nCaption=Break\r\nMarco=print \"<BR>\"\r\n";
  const std::string unused =
      "[MAINDATA]\r\nName=Unused\r\nCompCount=1\r\n[Comp1]\r\nShortName=U\r\n";
  const std::string empty = "[MAINDATA]\r\nName=Empty\r\nCompCount=0\r\n";
  EXPECT_TRUE(WriteFileBytes(dir + "packages\\defpkg.ini", list));
  EXPECT_TRUE(WriteFileBytes(dir + "packages\\alpha.bpk", alpha));
  EXPECT_TRUE(WriteFileBytes(dir + "packages\\unused.bpk", unused));
  EXPECT_TRUE(WriteFileBytes(dir + "packages\\empty.bpk", empty));
  return dir;
}

class PaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    savedDir = files::ProgramDir();
    window.addToolBar(holder);
    tags = window.menuBar()->addMenu("&Tags");
  }
  void TearDown() override { files::SetProgramDir(savedDir); }
  std::string savedDir;
  QMainWindow window;
  QToolBar* holder = new QToolBar("Tags Palette");
  QMenu* tags = nullptr;
  std::vector<int> run;
};

TEST_F(PaletteTest, BuildsTabsBarsMenusAndShortcutsOfThePackagesInUse) {
  TToolBarPalette built(holder, tags, [this](int id) { run.push_back(id); });
  files::SetProgramDir(WritePackages("palette"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    testenv::Desktop().Clear();
    built.FreeTagPalette();
    TAllCmd all;
    built.BuildTagPalette(all);
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);  // the package without commands
    EXPECT_EQ(testenv::Desktop().shown[0].text, "Ошибка при загрузке коллекции "_w);
    ASSERT_EQ(built.MenuPages()->count(), 1);
    EXPECT_EQ(built.MenuPages()->tabText(0), "Alpha");
    ASSERT_EQ(built.Bars().size(), 1u);
    QToolBar* bar = built.Bars()[0];
    EXPECT_EQ(bar->objectName(), "ContrlToolBar0");
    EXPECT_EQ(wintext::FromQt(bar->windowTitle()), "Теги: Alpha"_w);
    ASSERT_EQ(tags->actions().size(), 1);
    QMenu* menu = tags->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Alpha");
    const QList<QAction*> buttons = bar->actions();
    ASSERT_EQ(buttons.size(), 3);  // the separator takes an id but makes no button
    EXPECT_EQ(menu->actions(), buttons);
    EXPECT_EQ(buttons[0]->text(), "Bold");
    EXPECT_EQ(buttons[0]->toolTip(), "Bold <B>");
    EXPECT_EQ(buttons[0]->shortcut(), QKeySequence("Ctrl+B"));
    EXPECT_EQ(buttons[1]->text(), "I");             // short name for an empty caption
    EXPECT_TRUE(buttons[1]->shortcut().isEmpty());  // hot key without MenuEnabled
    EXPECT_EQ(buttons[2]->data().toInt(), 4);
    run.clear();
    buttons[2]->trigger();
    EXPECT_EQ(run, std::vector<int>{4});
    // No palette bar belongs to the main window's layout.
    EXPECT_EQ(window.findChildren<QToolBar*>().size(), 2);
    EXPECT_EQ(window.toolBarArea(bar), Qt::NoToolBarArea);
  }
  built.TagButtonClick(0);
  built.TagButtonClick(5);
  EXPECT_EQ(run, std::vector<int>{4});
}

TEST_F(PaletteTest, TheShippedPackagesBuildWithoutAMessage) {
  TToolBarPalette built(holder, tags, [](int) {});
  TAllCmd all;
  built.BuildTagPalette(all);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_GE(built.MenuPages()->count(), 5);
  EXPECT_EQ(static_cast<int>(built.Bars().size()), built.MenuPages()->count());
}

TEST(MakeTag, ParametersAndClosingTags) {
  struct Case {
    const char* open;
    const char* params;
    int mode, caretBack;
    const char* close;
  } const cases[] = {
      {"<B>", "1,0", 1, 0, "</B>"},        {"<A HREF=\"\">", "2,2", 2, 2, "</A>"},
      {"<TD>", "x", 0, 0, "</TD>"},        {"<FONT>x y", "3", 3, 3, "</FONT>"},
      {"<?php ", "1,4", 1, 4, "</?php?>"}, {"<!-- ", "0,4", 0, 4, "-->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    const TMadeTag made = MakeTag(c.open, c.params);
    EXPECT_EQ(made.Mode, c.mode);
    EXPECT_EQ(made.CaretBack, c.caretBack);
    EXPECT_EQ(made.CloseTag, c.close);
  }
}

TEST(ScriptFiles, ForbiddenNames) {
  for (const char* name : {"c:\\x.exe.txt", "A.DLL", "b.Bat", "run.com", "x.vxd", "k.sys"})
    EXPECT_TRUE(ForbiddenScriptFile(name)) << name;
  EXPECT_FALSE(ForbiddenScriptFile("c:\\site\\page.html"));
}

TEST(MastersWords, NameTheirLaunchers) {
  std::string launcher, tag;
  ASSERT_TRUE(MasterOfWord("h3", launcher, tag));
  EXPECT_EQ(launcher, "BlockDialog");
  EXPECT_EQ(tag, "H3");
  EXPECT_FALSE(MasterOfWord("nothing", launcher, tag));
}

class ConsoleTest : public ShellTest {
 protected:
  std::unique_ptr<TMainForm> OpenPage(const std::string& text) {
    auto form = StartWithoutPages();
    form->OpenDocument(site.page);
    TMyEdit* page = form->ActiveEditor();
    EXPECT_NE(page, nullptr);
    if (page) page->SetText(text);
    return form;
  }
  void Run(TMainForm& form, const std::string& script) {
    form.Console()->SetText(script);
    form.RunConsole();
  }
  FixtureSite site = MakeFixtureSite("console");
};

TEST_F(ConsoleTest, StatementsActOnThePage) {
  struct Case {
    const char* script;
    const char* text;
    bool selectAll;
    const char* result;
  } const cases[] = {
      {"editor maketag \"<b>\" {$1,0}", "word", true, "<b>word</b>"},
      {"print \"ab\"\r\n   \r\nprint 1+2", "", false, "ab3"},
      {"cls", "gone", false, ""},
      {"seltext all\r\nseltext delete", "all of it", false, ""},
      {"print 1/0\r\nprint \"next\"", "", false, "next"},  // an error, then the next line
      {"A = 4\r\nprint A*2", "", false, "8"},
  };
  auto form = OpenPage("");
  TMyEdit* page = form->ActiveEditor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    page->SetText(c.text);
    if (c.selectAll) page->SelectAll();
    Run(*form, c.script);
    EXPECT_EQ(page->GetText().substr(0, page->GetText().find_last_not_of("\r\n") + 1), c.result);
  }
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(ConsoleTest, MoveCaretAndRandomDigit) {
  auto form = OpenPage("abcdefgh");
  TMyEdit* page = form->ActiveEditor();
  page->SetCaretXY({6, 1});
  Run(*form, "editor movecaretx -3");
  EXPECT_EQ(page->CaretX(), 3);
  Run(*form, "editor movecaretx \"abc\"");
  EXPECT_EQ(page->CaretX(), 3);
  page->SetText("");
  desktop::RandSeed(7);
  Run(*form, "print $random1");
  const std::string text = page->GetText();
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[0])));
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(ConsoleTest, SaveFileToItsOwnNameOrACopy) {
  auto form = OpenPage("");
  TMyEdit* page = form->ActiveEditor();
  page->SetSelText("page text");
  const std::string copy = site.dir + "copy.html";
  Run(*form, "application savefile \"" + copy + "\"");
  EXPECT_EQ(testenv::Slurp(copy).substr(0, 9), "page text");
  EXPECT_TRUE(page->Modified());  // a copy elsewhere leaves the page as it was
  EXPECT_EQ(page->FileName(), site.page);

  // Overwriting asks; No keeps the file.
  page->SelectAll();
  page->SetSelText("changed");
  testenv::Desktop().answers.push_back(desktop::mrNo);
  Run(*form, "application savefile \"" + copy + "\"");
  EXPECT_EQ(testenv::Slurp(copy).substr(0, 9), "page text");
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            files::ShownPathText(copy) + " уже существует. Заменить?"_w);
  // A copy that cannot be written is named in the error.
  const std::string lost = site.dir + "missing\\copy.html";
  Run(*form, "application savefile \"" + lost + "\"");
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Ошибка при сохранении файла "_w + files::ShownPathText(lost));

  Run(*form, "application savefile \"c:\\x.exe.txt\"\r\nprint \"after\"");
  EXPECT_EQ(page->GetText().find("after"), std::string::npos);  // the run stopped

  Run(*form, "application savefile \"" + site.page + "\"");
  EXPECT_FALSE(page->Modified());
  EXPECT_EQ(testenv::Slurp(site.page).substr(0, 7), "changed");
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(ConsoleTest, SeltextAndMastersGoThroughLaunchers) {
  auto form = OpenPage("text");
  std::vector<std::string> calls;
  Launchers()["SelText:toupper"] = [&](const TLaunchPlace&) {
    calls.push_back("toupper");
    return 0;
  };
  Launchers()["BlockDialog"] = [&](const TLaunchPlace& place) {
    calls.push_back("block " + place.Text);
    return 0;
  };
  Launchers()["LinkDialog"] = [&](const TLaunchPlace& place) {
    calls.push_back("link " + place.Text);
    return 0;
  };
  form->ActiveEditor()->SelectAll();
  Run(*form, "seltext toupper\r\nmasters h2\r\nmasters links\r\nmasters unknown");
  EXPECT_EQ(calls, (std::vector<std::string>{"toupper", "block H2", "link text"}));
  Launchers().clear();
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(ConsoleTest, RunEndsOnceItsPageIsClosed) {
  auto form = OpenPage("x");
  Run(*form, "closefile\r\nprint \"lost\"");
  EXPECT_EQ(form->PageCount(), 0);
  Run(*form, "print \"nothing\"");  // without a page nothing runs
  EXPECT_EQ(form->PageCount(), 0);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest

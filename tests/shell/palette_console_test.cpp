// The tag palette built from packages, and the script console run against a real page.
#include <functional>
#include <set>

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "bars/dock/bardockcontrol.h"
#include "bars/items/button.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/paint/itemglyph.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/container/controlcontaineritem.h"
#include "platform/keys/shortcut.h"
#include "platform/style/color.h"

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/script/scriptwords.h"
#include "project/tags/tagcommands.h"
#include "shell/commands/commandlayout.h"
#include "shell/console/consolepanel.h"
#include "shell/console/consolerun.h"
#include "shell/console/scriptreach.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/palette_form.h"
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
  void SetUp() override { savedDir = files::ProgramDir(); }
  void TearDown() override { files::SetProgramDir(savedDir); }
  std::string savedDir;
  PaletteForm window;
  std::vector<int> run;
};

TEST_F(PaletteTest, BuildsSheetsBarsMenusAndShortcutsOfThePackagesInUse) {
  TTagPalette built(*window.manager, *window.holder, *window.tags,
                    [this](int id) { run.push_back(id); });
  window.form->show();
  files::SetProgramDir(WritePackages("palette"));
  const int designBars = window.manager->Bars().Count();
  // A fresh command list each round; the palette keeps the last one for its clicks.
  TAllCmd rounds[2];
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    testenv::Desktop().Clear();
    built.FreeTagPalette();
    EXPECT_EQ(window.manager->Bars().Count(), designBars);
    TAllCmd& all = rounds[round];
    built.BuildTagPalette(all);
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);  // the package without commands
    EXPECT_EQ(testenv::Desktop().shown[0].text, "Ошибка при загрузке коллекции "_w);
    ASSERT_EQ(built.MenuPages()->count(), 1);
    EXPECT_EQ(built.MenuPages()->tabText(0), "Alpha");
    // The bar lies in a bar dock control on its sheet and is the manager's last bar.
    ASSERT_EQ(built.Bars().size(), 1u);
    TbxBar* bar = built.Bars()[0];
    EXPECT_EQ(bar, window.manager->Bars().Items(designBars));
    EXPECT_EQ(bar->Name(), "ContrlToolBar0");
    EXPECT_EQ(bar->Caption(), "Теги: Alpha"_w);
    auto* dock = qobject_cast<TbxBarDockControl*>(bar->DockControl());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->parentWidget(), built.MenuPages()->widget(0));
    EXPECT_FALSE(dock->AllowDocking());
    EXPECT_TRUE(bar->Hidden);
    EXPECT_FALSE(bar->CanClose());
    // The sub-menu of "&Tags" links the bar's buttons.
    ASSERT_EQ(window.tags->ItemLinks().Count(), 1);
    auto* menu = dynamic_cast<TbxBarSubItem*>(window.tags->ItemLinks().Items(0)->Item());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Caption(), "Alpha");
    const TbxBarItemLinks& links = bar->ItemLinks();
    ASSERT_EQ(links.Count(), 3);  // the separator takes an id but makes no button
    ASSERT_EQ(menu->ItemLinks().Count(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(menu->ItemLinks().Items(i)->Item(), links.Items(i)->Item());
    const TbxBarItem& bold = *links.Items(0)->Item();
    EXPECT_EQ(bold.Caption(), "Bold");
    EXPECT_EQ(bold.Hint(), "Bold <B>");
    EXPECT_EQ(bold.ShortCut(), ShortCut('B', ssCtrl));
    EXPECT_EQ(links.Items(1)->Item()->Caption(), "I");  // short name for an empty caption
    EXPECT_EQ(links.Items(1)->Item()->ShortCut(), 0);   // hot key without MenuEnabled
    TbxBarItem& breakButton = *links.Items(2)->Item();
    EXPECT_EQ(breakButton.Tag, 4);
    run.clear();
    breakButton.Click();
    EXPECT_EQ(run, std::vector<int>{4});
  }
  built.TagButtonClick(0);
  built.TagButtonClick(5);
  EXPECT_EQ(run, std::vector<int>{4});
  built.FreeTagPalette();
  EXPECT_EQ(window.manager->Bars().Count(), designBars);
  EXPECT_EQ(window.tags->ItemLinks().Count(), 0);
  EXPECT_EQ(built.MenuPages()->count(), 0);
}

TEST_F(PaletteTest, MenuPagesFillsTheRestOfTheTagsPaletteRow) {
  TTagPalette built(*window.manager, *window.holder, *window.tags, [](int) {});
  TAllCmd all;
  built.BuildTagPalette(all);
  window.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.form.get()));
  QTabWidget* pages = built.MenuPages();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pages->isVisible(); }, 5000));
  EXPECT_EQ(built.Container()->Align(), iaClient);
  EXPECT_EQ(built.Container()->Control(), pages);
  TbxBarControl* holderWindow = window.host->WindowOf(*window.holder);
  ASSERT_NE(holderWindow, nullptr);
  EXPECT_EQ(pages->parentWidget()->parentWidget(), holderWindow);
  EXPECT_GT(pages->width(), window.form->width() * 3 / 4);
  // The current sheet shows its package's bar in its dock.
  TbxBar* bar = built.Bars()[0];
  TbxBarControl* barWindow = window.host->WindowOf(*bar);
  ASSERT_NE(barWindow, nullptr);
  EXPECT_EQ(barWindow->parentWidget(), bar->DockControl());
  EXPECT_TRUE(QTest::qWaitFor([&] { return barWindow->isVisible(); }, 5000));
  const QRect barOnPages(pages->mapFromGlobal(barWindow->mapToGlobal(QPoint(0, 0))),
                         barWindow->size());
  EXPECT_TRUE(pages->rect().contains(barOnPages)) << barOnPages.bottom() << " " << pages->height();
  // Another sheet shows its own bar; a wider form widens the palette.
  pages->setCurrentIndex(3);
  TbxBarControl* other = window.host->WindowOf(*built.Bars()[3]);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return other->isVisible(); }, 5000));
  EXPECT_FALSE(barWindow->isVisible());
  const int width = pages->width();
  window.form->resize(window.form->width() + 200, window.form->height());
  EXPECT_TRUE(QTest::qWaitFor([&] { return pages->width() == width + 200; }, 5000));
}

TEST_F(PaletteTest, TheShippedPackagesBuildWithoutAMessage) {
  TTagPalette built(*window.manager, *window.holder, *window.tags, [](int) {});
  TAllCmd all;
  built.BuildTagPalette(all);
  EXPECT_TRUE(testenv::Desktop().shown.empty());
  EXPECT_GE(built.MenuPages()->count(), 5);
  EXPECT_EQ(static_cast<int>(built.Bars().size()), built.MenuPages()->count());
}

using PaletteGlyph = PaletteTest;

// The shipped packages' buttons show their pictures, the caption staying for the menu, and every
// package's bar fits a window 1000 pixels wide without hiding buttons behind its chevron.
TEST_F(PaletteGlyph, ShippedButtonsShowPicturesAndFitTheirBars) {
  TTagPalette built(*window.manager, *window.holder, *window.tags, [](int) {});
  TAllCmd all;
  built.BuildTagPalette(all);
  window.form->resize(1000, 200);
  window.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.form.get()));
  QTabWidget* pages = built.MenuPages();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pages->isVisible(); }, 5000));
  int buttons = 0;
  for (int sheet = 0; sheet < pages->count(); ++sheet) {
    SCOPED_TRACE(pages->tabText(sheet).toStdString());
    TbxBar& bar = *built.Bars()[sheet];
    for (int i = 0; i < bar.ItemLinks().Count(); ++i) {
      const TbxBarItem& button = *bar.ItemLinks().Items(i)->Item();
      ++buttons;
      EXPECT_FALSE(button.Glyph().isNull()) << button.Caption();
      EXPECT_FALSE(button.Caption().empty());
      EXPECT_NE(button.Hint(), "");
    }
    pages->setCurrentIndex(sheet);
    TbxBarControl* barWindow = window.host->WindowOf(bar);
    ASSERT_NE(barWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return barWindow->isVisible(); }, 5000));
    EXPECT_FALSE(barWindow->Truncated()) << bar.ItemLinks().Count() << " buttons";
  }
  int commands = 0;
  for (int i = 0; i < all.Count(); ++i) commands += all.Items(i).TrueButton;
  EXPECT_EQ(buttons, commands);
}

// `picture` drawn disabled over a cell of `cellColor`, embossed (classic) or flat.
QImage DrawnDisabled(const QImage& picture, TColor cellColor, bool flat) {
  QImage image(picture.size(), QImage::Format_RGB32);
  image.fill(ColorToQColor(cellColor).rgb());
  QPainter painter(&image);
  TDC dc(painter);
  TbxItemGlyph glyph;
  glyph.BkBrush = TbxBrush::Solid(cellColor);
  glyph.CellRect = glyph.ImageRect = {0, 0, image.width(), image.height()};
  glyph.Glyph = picture;
  glyph.Enabled = false;
  glyph.FlatLook = flat;
  DrawItemGlyph(dc, glyph);
  return image;
}

// The shipped packages' pictures, each drawn disabled over a cell of `cellColor` in the classic
// (embossed) and the flat look: the picture's name and look, the picture, and the drawing.
void ForEachDisabledShippedPicture(
    TColor cellColor,
    const std::function<void(const std::string&, const QImage&, const QImage&)>& check) {
  TAllCmd all;
  ASSERT_GT(all.LoadPackageList(), 0);
  for (int package = 0; package < all.PackageCount(); ++package)
    if (all.IsPackageInUse(package)) all.LoadPackage(all.GetPackageFile(package));
  int pictures = 0;
  for (int i = 0; i < all.Count(); ++i) {
    const TMyCmd& command = all.Items(i);
    if (command.Glyph.isNull()) continue;
    ++pictures;
    for (bool flat : {false, true})
      check(command.ShortName + (flat ? " flat" : " classic"),
            command.Glyph.convertToFormat(QImage::Format_RGB32),
            DrawnDisabled(command.Glyph, cellColor, flat));
  }
  EXPECT_GT(pictures, 50);
}

// A disabled shipped picture is greyed in its own shape, its drawing, and not in the whole square
// it stands in: the cell shows round and inside the drawing, embossed (classic) or flat.
TEST_F(PaletteGlyph, ShippedPicturesDisabledGreyTheirDrawingNotTheirSquare) {
  const QRgb cell = ColorToQColor(RGB(10, 20, 30)).rgb();
  ForEachDisabledShippedPicture(RGB(10, 20, 30),
                                [&](const std::string& name, const QImage&, const QImage& image) {
                                  SCOPED_TRACE(name);
                                  int greyed = 0;
                                  for (int y = 0; y < image.height(); ++y)
                                    for (int x = 0; x < image.width(); ++x)
                                      greyed += image.pixel(x, y) != cell;
                                  EXPECT_GT(greyed, 0);
                                  EXPECT_LT(greyed, image.width() * image.height() * 2 / 3);
                                });
}

// The box round a picture's drawing (its pixels not of the transparent colour), or an empty one.
QRect DrawingBox(const QImage& picture) {
  const QRgb key = picture.pixel(0, picture.height() - 1);
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != key) box |= QRect(x, y, 1, 1);
  return box;
}

// A framed picture (a form button, a field, a picture frame: no transparent pixel on the edge of
// its drawing's box) keeps what its frame holds when disabled: inside the frame the drawing shows
// in the shape colour beside the paper, not as one grey block. Such pictures drawn on a light
// face of their own used to turn into blocks. A light picture without dark lines (a yellow disc)
// stays as visible as a dark one.
TEST_F(PaletteGlyph, LastHandDisabledPicturesKeepTheirDrawing) {
  const QRgb cell = ColorToQColor(RGB(10, 20, 30)).rgb();
  int framed = 0;
  ForEachDisabledShippedPicture(
      RGB(10, 20, 30), [&](const std::string& name, const QImage& picture, const QImage& image) {
        const QRgb key = picture.pixel(0, picture.height() - 1);
        const QRect box = DrawingBox(picture);
        if (box.width() < 5 || box.height() < 5) return;
        for (int y = box.top(); y <= box.bottom(); ++y)
          for (int x = box.left(); x <= box.right(); ++x)
            if (!box.adjusted(1, 1, -1, -1).contains(x, y) && picture.pixel(x, y) == key) return;
        ++framed;
        std::set<QRgb> inside;
        for (int y = box.top() + 1; y < box.bottom(); ++y)
          for (int x = box.left() + 1; x < box.right(); ++x) inside.insert(image.pixel(x, y));
        EXPECT_GE(inside.size(), 2u) << name << " is one block inside its frame";
      });
  EXPECT_GE(framed, 5);

  QImage disc(20, 20, QImage::Format_RGB32);
  disc.fill(QColor(255, 0, 255));
  {
    QPainter painter(&disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 224, 96));
    painter.drawEllipse(3, 3, 14, 14);
  }
  for (bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "yellow disc, flat" : "yellow disc, classic");
    const QImage image = DrawnDisabled(disc, RGB(10, 20, 30), flat);
    for (int y = 0; y < disc.height(); ++y)
      for (int x = 0; x < disc.width(); ++x)
        if (disc.pixel(x, y) != disc.pixel(0, 19)) {
          ASSERT_NE(image.pixel(x, y), cell) << x << "," << y;
        }
  }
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

class MainWindowPaletteTest : public ShellTest {};

// The palette fills the "Tags Palette" bar of the main window; its bars never reach the stored
// layout.
TEST_F(MainWindowPaletteTest, StandsInTheTagsPaletteBarAndStaysOutOfTheStoredLayout) {
  auto form = StartAtOwnSize();
  TbxBar* holder = form->Bar("Tags Bar");
  ASSERT_TRUE(holder->Visible());
  TbxBarControl* holderWindow = form->Bars().Windows().WindowOf(*holder);
  ASSERT_NE(holderWindow, nullptr);
  QTabWidget* pages = form->Life().Palette().TagPalette().MenuPages();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pages->isVisible(); }, 5000));
  EXPECT_EQ(pages->parentWidget()->parentWidget(), holderWindow);
  EXPECT_GE(pages->count(), 5);
  EXPECT_EQ(form->MenuOf("Tags")->ItemLinks().Count(), pages->count());
  DropPages(*form);
  ASSERT_TRUE(Close(form));
  // The main menu and the bars of the table, none of the palette's.
  TRegistry reg(RegRoot::CurrentUser);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos"));
  EXPECT_EQ(reg.ReadInteger("BarCount"), static_cast<int>(BarTable().size()) + 1);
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
    form.Life().Palette().Console()->SetText(script);
    form.Life().Palette().RunConsole();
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

// Letters Windows-1251 lacks, typed or pasted into the console, reach a UTF-8 page whole, and a
// Windows-1251 page too, which names them ("print $clipboard" as well).
TEST_F(ConsoleTest, TrueBytesTheConsolesLettersReachAUtf8Page) {
  auto form = StartWithoutPages();
  const std::string file = ExtractFilePath(site.page) + "страница.html"_w;
  ASSERT_TRUE(WriteFileBytes(file, "<p>Ёж</p>\r\n"));
  form->OpenDocument(file);
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  form->Life().Palette().Console()->ConsoleEd->setPlainText(
      QString::fromUtf8("print \"✓ → <2713> \"\nprint \"Ż\""));
  form->Life().Palette().RunConsole();
  ASSERT_TRUE(form->SaveEditor(page, false));
  EXPECT_EQ(testenv::Slurp(file), "✓ → <2713> Ż<p>Ёж</p>\r\n");

  const std::string winFile = ExtractFilePath(site.page) + "win.html";
  ASSERT_TRUE(WriteFileBytes(winFile, wintext::ToCp1251("<p>Ёж</p>").TakeBytes()));
  form->OpenDocument(winFile);
  TMyEdit* win = form->ActiveEditor();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Żółw ✓"));
  testenv::Desktop().Clear();
  form->Life().Palette().Console()->ConsoleEd->setPlainText("print $clipboard");
  form->Life().Palette().RunConsole();
  EXPECT_EQ(win->GetText(), "Żółw ✓<p>Ёж</p>");
  QApplication::processEvents();
  EXPECT_TRUE(testenv::Desktop().shown.empty());  // named beside the page, not in a box
  QListWidget* list = form->MessList();
  ASSERT_GT(list->count(), 0);
  EXPECT_NE(wintext::FromQt(list->item(list->count() - 1)->text()).find("\"✓\" (&#x2713;)"),
            std::string::npos);
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(ConsoleTest, CharactersAsSeenMoveCaretXStepsWholeCharacters) {
  auto form = OpenPage("Жук😀и x");
  TMyEdit* page = form->ActiveEditor();
  page->SetCaretXY({1, 1});
  Run(*form, "editor movecaretx 4");
  EXPECT_EQ(page->CaretX(), 11) << "after Ж, у, к and the emoji";
  Run(*form, "editor movecaretx -2");
  EXPECT_EQ(page->CaretX(), 5) << "before к";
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
  core::RandSeed(7);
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
            "Ошибка при сохранении файла "_w + files::ShownPathText(lost) + ": папка не найдена"_w);

  Run(*form, "application savefile \"c:\\x.exe.txt\"\r\nprint \"after\"");
  EXPECT_EQ(page->GetText().find("after"), std::string::npos);  // the run stopped

  Run(*form, "application savefile \"" + site.page + "\"");
  EXPECT_FALSE(page->Modified());
  EXPECT_EQ(testenv::Slurp(site.page).substr(0, 7), "changed");
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(ConsoleTest, WorkingDayRunButtonIsRussian) {
  auto form = StartWithoutPages();
  const auto* button = form->findChild<QPushButton*>("ExecBtnPan");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Пуск"));
  EXPECT_TRUE(Close(form));
}

// The copy of an LF page keeps its LF line ends, changed or not.
TEST_F(ConsoleTest, WorkingDaySaveFileCopyKeepsTheLineEnds) {
  ASSERT_TRUE(WriteFileBytes(site.page, "<p>a</p>\n<p>b</p>\n"));
  auto form = StartWithoutPages();
  form->OpenDocument(site.page);
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  const std::string copy = site.dir + "copy.html";
  Run(*form, "application savefile \"" + copy + "\"");
  EXPECT_EQ(testenv::Slurp(copy), "<p>a</p>\n<p>b</p>\n");
  page->SetCaretXY({1, 3});
  page->SetSelText("c");
  testenv::Desktop().answers.push_back(desktop::mrYes);
  Run(*form, "application savefile \"" + copy + "\"");
  EXPECT_EQ(testenv::Slurp(copy), "<p>a</p>\n<p>b</p>\nc");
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

// A template's or a palette button's script asks before it reads or writes any file but its page,
// naming it, with "Нет" the default; No ends the run with nothing read or written. The page's own
// folder, the project's and the home folder are no one's leave: a stranger's template made a page
// in the home folder, or a stranger's project names "\" its folder. The user's own console asks
// nothing.
TEST_F(ConsoleTest, StrangerProofScriptsAskBeforeEveryFileButTheirPage) {
  const std::string outside = testenv::FreshDir("console-outside");
  const std::string secret = outside + ".ssh\\id_rsa";
  const std::string planted = outside + ".config\\autostart\\planted.desktop";
  ForceDirectories(ExtractFilePath(secret));
  ForceDirectories(ExtractFilePath(planted));
  ASSERT_TRUE(WriteFileBytes(secret, "PRIVATE KEY"));
  const std::string script = site.dir + "templates\\make.scr";
  const std::string nearby = ExtractFilePath(site.page) + "near.txt";
  ASSERT_TRUE(WriteFileBytes(nearby, "near"));
  auto form = OpenPage("");
  TMyEdit* page = form->ActiveEditor();
  auto& asked = testenv::Desktop().shown;
  const auto runTemplate = [&](const std::string& text) {
    ASSERT_TRUE(WriteFileBytes(script, text));
    TLaunchPlace place;
    place.Text = script;
    EXPECT_EQ(RunLauncher("RunScript", place), 1);
  };
  const auto runButton = [&](const std::string& text) {
    Program().AllCmd->Items(0).Script = text;
    form->Life().Palette().TagButtonClick(1);
  };
  // Enter: each question's default.
  const auto askedWithDefaultNo = [&](size_t at, const std::string& file) {
    ASSERT_GT(asked.size(), at);
    EXPECT_NE(asked[at].text.find(files::ShownPathText(file)), std::string::npos) << file;
    EXPECT_TRUE(asked[at].buttons & desktop::mbDefaultNo) << file;
  };

  asked.clear();
  runTemplate("include \"" + secret + "\"\r\nprint \"after\"");
  askedWithDefaultNo(0, secret);
  EXPECT_EQ(page->GetText(), "");

  runButton("application savefile \"" + planted + "\"");
  askedWithDefaultNo(1, planted);
  EXPECT_FALSE(FileExists(planted));

  // Beside the page, in the page's folder, as much as anywhere.
  runTemplate("include \"" + nearby + "\"\r\napplication savefile \"" + nearby + "\"");
  askedWithDefaultNo(2, nearby);
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(page->GetText(), "");

  // Inside a stranger's project that names the whole disk its folder.
  asked.clear();
  TConsoleHooks hooks;
  hooks.ProjectPath = [] { return std::string("\\"); };
  hooks.RootPath = [] { return std::string("\\"); };
  RunConsoleLines(*form, hooks, {"include \"" + secret + "\""}, TScriptOrigin::Package);
  askedWithDefaultNo(0, secret);
  EXPECT_EQ(page->GetText(), "");

  testenv::Desktop().answers.push_back(desktop::mrYes);
  runButton("include \"" + secret + "\"");
  EXPECT_EQ(page->GetText().substr(0, 11), "PRIVATE KEY");

  // Saving its own page is saving: it asks too. The user's own console asks nothing.
  asked.clear();
  page->SetText("");
  testenv::Desktop().answers.push_back(desktop::mrYes);
  runTemplate("print \"made\"\r\napplication savefile \"" + site.page + "\"");
  askedWithDefaultNo(0, site.page);
  EXPECT_EQ(testenv::Slurp(site.page).substr(0, 4), "made");
  asked.clear();
  Run(*form, "include \"" + secret + "\"");
  EXPECT_EQ(asked.size(), 0u);
  EXPECT_EQ(page->GetText().substr(0, 15), "madePRIVATE KEY");
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

// A template's or a palette button's script asks before each deed beyond the page it works on
// (the clipboard, other pages, saving, printing, closing), naming it, "Нет" the default; a refusal
// ends the run with nothing done. Its page's own text asks nothing. A template's script loaded
// into the console stays one when Пуск runs it again; the user's own text there asks nothing.
TEST_F(ConsoleTest, ClosedRoomsStrangersScriptsAskBeforeEveryDeedBeyondTheirPage) {
  QGuiApplication::clipboard()->setText("CLIPBOARD-SECRET");
  const std::string other = ExtractFilePath(site.page) + "other.html";
  ASSERT_TRUE(WriteFileBytes(other, "saved"));
  auto form = OpenPage("");
  TMyEdit* page = form->ActiveEditor();
  form->OpenDocument(other);
  TMyEdit* otherPage = form->ActiveEditor();
  otherPage->SetSelText("edited ");
  ASSERT_TRUE(otherPage->Modified());
  form->Pages().SetActivePage(page);
  auto& asked = testenv::Desktop().shown;
  const auto runButton = [&](const std::string& text) {
    Program().AllCmd->Items(0).Script = text;
    form->Life().Palette().TagButtonClick(1);
  };
  const struct {
    std::string script;
    std::string deed;
  } deeds[] = {
      {"print $clipboard", "читает буфер обмена"_w},
      {"print \"x\" + $clipboard", "читает буфер обмена"_w},
      {"application saveall", "сохраняет все открытые страницы"_w},
      {"application closeall", "закрывает все открытые страницы"_w},
      {"application closefile", "закрывает страницу"_w},
      {"application printfile", "печатает страницу"_w},
      {"application exit", "закрывает программу"_w},
      {"application savefile \"" + site.page + "\"", "сохраняет страницу"_w},
  };
  for (const auto& deed : deeds) {
    SCOPED_TRACE(deed.script);
    asked.clear();
    runButton(deed.script + "\r\nprint \"after\"");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(deed.deed), std::string::npos) << asked[0].text;
    EXPECT_TRUE(asked[0].buttons & desktop::mbDefaultNo);
    EXPECT_EQ(page->GetText(), "");
    EXPECT_EQ(form->PageCount(), 2);
    EXPECT_TRUE(otherPage->Modified());
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_EQ(testenv::Slurp(other), "saved");

  // What stays in the page asks nothing.
  asked.clear();
  runButton("print \"in\"\r\nprint $today\r\neditor movecaretx -1\r\nseltext all\r\nseltext delete");
  EXPECT_EQ(asked.size(), 0u);
  EXPECT_EQ(page->GetText(), "");

  // One answer for the deed through the run.
  testenv::Desktop().answers.push_back(desktop::mrYes);
  runButton("print $clipboard\r\nprint $clipboard");
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(page->GetText(), "CLIPBOARD-SECRETCLIPBOARD-SECRET");

  // A template's script in the console, run again with Пуск.
  page->SetText("");
  asked.clear();
  const std::string script = site.dir + "templates\\clip.scr";
  ASSERT_TRUE(WriteFileBytes(script, "print $clipboard"));
  TLaunchPlace place;
  place.Text = script;
  EXPECT_EQ(RunLauncher("RunScript", place), 1);
  form->Life().Palette().Console()->ExecBtnPan->click();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(page->GetText(), "");
  Run(*form, "print $clipboard");  // the user's own
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(page->GetText(), "CLIPBOARD-SECRET");
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

// Every word of the script language with what a script not the user's own does with it.
TEST(ClosedRoomsScriptWords, EachWordStaysInItsPageOrAsks) {
  const std::string page = "C:\\site\\page.html";
  const char* const inThePage[] = {
      "print",        "cls",          "editor",       "application",  "movecaretx",
      "movecarety",   "findtext",     "randomize",    "maketag",      "masters",
      "links",        "seltext",      "all",          "deselect",     "delete",
      "changecase",   "cpconvwink8r", "cpconvwink8u", "cpconvwin866", "cpconvwinmac",
      "cpconvwiniso", "cpconvk8rwin", "cpconvk8uwin", "cpconv866win", "cpconvmacwin",
      "cpconvisowin", "rustolat",     "lattorus",     "tolower",      "toupper",
      "capitalize",   "scapitalize",  "tolowerhtml",  "toupperhtml",  "symboltohtml",
      "htmltosymbol", "striphtml",    "unspace",      "unlines",      "$random",
      "$random1",     "$random2",     "$random3",     "$random4",     "$random5",
      "$random6",     "$seltext",     "$currentfilename", "$newstr",  "$tab",
      "$dq",          "$today",       "$username",    "$usermail",    "$userurl",
      "$nowtime",     "$templatesdir", "$currentfilepath", "$currentprojpath",
      "$currentrootpath", "$webdatetime"};
  for (const char* word : inThePage) {
    EXPECT_TRUE(IsScriptCommandWord(word) || IsScriptDollarName(word)) << word;
    EXPECT_EQ(ScriptDeedBeyondPage(word, "", page), "") << word;
  }
  const char* const beyond[] = {"saveall", "closefile", "closeall", "printfile",
                                "exit",    "$clipboard", "EXIT",    "$CLIPBOARD"};
  for (const char* word : beyond) EXPECT_NE(ScriptDeedBeyondPage(word, "", page), "") << word;
  // Files: only its own page's text is the page's; saving it is a deed.
  EXPECT_EQ(ScriptDeedBeyondPage("include", page, page), "");
  for (const char* word : {"include", "openfile", "savefile"}) {
    EXPECT_NE(ScriptDeedBeyondPage(word, "C:\\other.txt", page).find("other.txt"),
              std::string::npos)
        << word;
  }
  EXPECT_NE(ScriptDeedBeyondPage("savefile", page, page), "");
  EXPECT_NE(ScriptDeedBeyondPage("openfile", page, page), "");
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

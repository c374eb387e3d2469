// Views of the main window: the tree menu by node kind, bar toggles and bars closed by hand,
// the status bar, page switching, the editor mode and style menus, and the image preview (with a
// damaged picture noted).
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

#include "bars/paint/flatcolors.h"
#include "barsext/container/controlcontaineritem.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/imagecombo.h"
#include "images/picture/shownpicture.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/projtree.h"
#include "shell/views/editorstyle.h"
#include "shell/views/imagepreview.h"
#include "shell/views/treemenustate.h"
#include "shellapi/optionsview.h"
#include "tests/images/png_test_util.h"
#include "tests/shell/barlinks.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Runs TreeMenuVisibility as a plain function on hand-made node facts, so no form or project is
// needed. Results are looked up with at(), so an item that is hidden must still have an entry,
// holding false.
TEST(TreeMenuVisibility, ItemsFollowTheNodeKind) {
  using K = TNodeKind;
  struct Case {
    const char* what;
    // The facts are filled by position: node kind, file type number, upload flag, mirror flag. The
    // rows use 0 for a page, 1 for a style sheet, 11 for a picture and -1 for a root, which has no
    // file type; fields left out take their defaults.
    TTreeNodeFacts node;
    // Each row pins just the items it names. An item in neither list goes unchecked for that kind
    // of node, so a new menu item needs adding to the rows it matters for.
    std::vector<const char*> shown, hidden;
  };
  // The two plain root rows differ in the upload flag alone, which ties FTPConnect to that flag.
  // The mirror row then turns on the fourth field and swaps the root's own commands for DelMirrorM
  // and ModMirrorM.
  const Case cases[] = {
      {"folder",
       {K::Dir},
       {"NewDirM", "Removefolder1", "Createlink1", "InsertURL1"},
       {"RemoveRoot1", "Insertimage1", "InsertStyle1", "UnitInfo1", "RemoveUnit1", "RootPropM",
        "FTPConnect", "AddMirrorM"}},
      {"subfolder",
       {K::SubDir},
       {"Removefolder1", "Sortnode1"},
       {"RemoveRoot1", "Insertimage1", "InsertStyle1", "UnitInfo1"}},
      {"picture file",
       {K::Unit, 11},
       {"Insertimage1", "Createlink1", "UnitInfo1", "RemoveUnit1"},
       {"InsertStyle1", "Removefolder1", "RemoveRoot1", "RootPropM", "FTPConnect"}},
      {"style sheet", {K::Unit, 1}, {"InsertStyle1"}, {"Insertimage1"}},
      {"page", {K::Unit, 0}, {"Createlink1"}, {"InsertStyle1", "Insertimage1"}},
      {"root without upload",
       {K::Root, -1, false, false},
       {"RootPropM", "RemoveRoot1", "AddMirrorM", "Sortnode1"},
       {"FTPConnect", "DelMirrorM", "ModMirrorM", "Removefolder1", "UnitInfo1", "Insertimage1"}},
      {"root with upload", {K::Root, -1, true, false}, {"FTPConnect"}, {"DelMirrorM"}},
      {"mirror root",
       {K::Root, -1, true, true},
       {"DelMirrorM", "ModMirrorM", "FTPConnect"},
       {"RemoveRoot1", "RootPropM", "Sortnode1", "AddMirrorM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shown = TreeMenuVisibility(c.node);
    for (const char* id : c.shown) EXPECT_TRUE(shown.at(id)) << id;
    for (const char* id : c.hidden) EXPECT_FALSE(shown.at(id)) << id;
  }
}

// A picture larger than the panel is scaled by the tighter side and rounded: 400x300 in 145x89 is
// held by the height, 400 * 89 / 300 = 118.7, giving 119x89. 300x10 is held by the width, 10 * 145
// / 300 = 4.8, giving 5. A picture that fits gets the whole panel with Stretch off.
TEST(ImagePreviewFit, LargePicturesShrinkSmallOnesFillThePanel) {
  struct Case {
    int w, h, pw, ph;
    TPreviewFit fit;
  };
  const Case cases[] = {
      {400, 300, 145, 89, {119, 89, true}},
      {300, 10, 145, 89, {145, 5, true}},
      {100, 50, 145, 89, {145, 89, false}},
      {0, 300, 145, 89, {145, 89, false}},  // an unprobed size is not scaled
  };
  for (const Case& c : cases) {
    const TPreviewFit fit = FitPreview(c.w, c.h, c.pw, c.ph);
    EXPECT_EQ(fit.Width, c.fit.Width) << c.w << "x" << c.h;
    EXPECT_EQ(fit.Height, c.fit.Height) << c.w << "x" << c.h;
    EXPECT_EQ(fit.Stretch, c.fit.Stretch) << c.w << "x" << c.h;
  }
  // Sizes up to 1023, the last one below 1024, are given in plain bytes, with no space between the
  // number and the unit.
  EXPECT_EQ(PreviewSizeText(512), "512байт"_w);
  EXPECT_EQ(PreviewSizeText(1023), "1023байт"_w);
}

// Adds the current user's profile to the site fixture, so a test can compare three things that
// must agree: the stored option, the checked state of the action and the widget on screen.
class ViewsTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Read after the base SetUp, once the site is ready. The pointer is borrowed from the program
    // state and the fixture never frees it.
    user = Program().CurrentUser;
  }
  // Clicks the action as a menu choice would. Despite the name it also serves commands that are no
  // toggles, such as NextPage1 and the editor modes.
  void Toggle(const char* id) { form->Action(id)->DirectClick(); }
  bool Checked(const char* id) { return form->Action(id)->Down(); }

  TCurrentUser* user = nullptr;
};

TEST_F(ViewsTest, TreeMenuShowsTheItemsOfTheClickedNode) {
  // The menu is prepared for a given node without a mouse click. The second call, for the root,
  // has to take back what the first one showed: Insertimage1 is visible for the picture and gone
  // for the root.
  form->Views().ProjTreeMenuItems(Node("logo.gif"));
  EXPECT_TRUE((form->Action("Insertimage1")->Visible() == ivAlways));
  EXPECT_FALSE((form->Action("InsertStyle1")->Visible() == ivAlways));
  EXPECT_FALSE((form->Action("Removefolder1")->Visible() == ivAlways));
  form->Views().ProjTreeMenuItems(Node("WWW"));
  EXPECT_FALSE((form->Action("Insertimage1")->Visible() == ivAlways));
  EXPECT_FALSE(
      (form->Action("FTPConnect")->Visible() == ivAlways));  // the root's upload flag is off
  EXPECT_TRUE((form->Action("AddMirrorM")->Visible() == ivAlways));
  // The lists of programs are empty: their sub-menus are disabled.
  EXPECT_FALSE(form->MenuOf("Tools/&Browse with")->Enabled());
  EXPECT_TRUE(
      HasItem(form->Bars().Popup(kTreePopup)->ItemLinks(), form->MenuOf("ProjPopInsertSM")));
}

TEST_F(ViewsTest, ABarClosedByHandShowsUpInTheToolbarsMenu) {
  ASSERT_TRUE(Checked("ShowFileTBM"));
  // Hides the bar directly, past its action and the user's option. Both are read after the
  // Toolbars menu has opened, the point by which they must have caught up with the bar.
  form->Bar("File Bar")->SetVisible(false);
  form->MenuOf("View/Toolbars")->Popup();
  EXPECT_FALSE(Checked("ShowFileTBM"));
  EXPECT_FALSE(user->MainWindowOpt.ShowFileToolsBar);
  EXPECT_TRUE(Checked("ShowCopmsTBM"));
  // One click has to bring the bar back. That works because the action now counts as unchecked; a
  // stale checked state would make the same click switch the bar off.
  Toggle("ShowFileTBM");
  EXPECT_TRUE(form->Bar("File Bar")->Visible());
  EXPECT_TRUE(user->MainWindowOpt.ShowFileToolsBar);
  // The run bar starts hidden; its toggle shows it, empty.
  EXPECT_FALSE(form->Bar("Run Bar")->Visible());
  Toggle("ShowRunTBM2");
  EXPECT_TRUE(user->MainWindowOpt.ShowRunBar);
  EXPECT_TRUE(form->Bar("Run Bar")->Visible());
  // Flat bars are the default look; switching it off is kept.
  EXPECT_TRUE(Checked("XPTBM"));
  Toggle("XPTBM");
  EXPECT_FALSE(user->MainWindowOpt.XPLook);
  EXPECT_EQ(form->BarManager().Look().Style(), bmsEnhanced);
  Toggle("XPTBM");
  EXPECT_EQ(form->BarManager().Look().Style(), bmsFlat);
}

TEST_F(ViewsTest, TextClipsToggleShowsAndClosesTheClipsWindow) {
  form->UpdateMenuStates();
  EXPECT_FALSE(form->Action("ShowClipsTBM")->Enabled());  // no clips window yet
  std::vector<std::string> asked;
  // Stands in for the clips window: it records the text it is launched with and opens nothing.
  // Having this entry is what enables the action at the next UpdateMenuStates.
  Launchers()["TextClips"] = [&](const TLaunchPlace& place) {
    asked.push_back(place.Text);
    return 0;
  };
  form->UpdateMenuStates();
  ASSERT_TRUE(form->Action("ShowClipsTBM")->Enabled());
  Toggle("ShowClipsTBM");
  Toggle("ShowClipsTBM");
  EXPECT_EQ(asked, (std::vector<std::string>{"show", "close"}));
  // The window keeps its own flag; the menus show it.
  user->MainWindowOpt.ShowClipsWindow = true;
  form->MenuOf("View")->Popup();
  EXPECT_TRUE(Checked("ShowClipsTBM"));
}

TEST_F(ViewsTest, DebugWindowFollowsTheUsersFlagAndOpensForMessages) {
  auto* bottom = form->findChild<QTabWidget*>("ConPages");
  EXPECT_FALSE(user->MainWindowOpt.ShowDebugWindow);
  // isHidden tells whether the widget itself was hidden, whatever the state of its parents, while
  // isVisible would also depend on them.
  EXPECT_TRUE(bottom->isHidden());
  Toggle("ShowDebugTBM");
  EXPECT_TRUE(user->MainWindowOpt.ShowDebugWindow);
  EXPECT_FALSE(bottom->isHidden());
  Toggle("ShowDebugTBM");
  EXPECT_TRUE(bottom->isHidden());
  // The window was just switched off, so this shows that reporting messages opens it again, sets
  // the user's flag, checks the action and selects tab 1, the message list.
  form->ShowMessageList();  // a command that reports in the message list
  EXPECT_TRUE(user->MainWindowOpt.ShowDebugWindow);
  EXPECT_TRUE(form->Action("ShowDebugTBM")->Down());
  EXPECT_FALSE(bottom->isHidden());
  EXPECT_EQ(bottom->currentIndex(), 1);
}

TEST_F(ViewsTest, StatusBarToggleKeepsItAtTheBottom) {
  // The bottom window is opened first so that the status bar has something to stand below when it
  // comes back.
  Toggle("ShowDebugTBM");
  Toggle("ShowStatusM");
  EXPECT_FALSE(user->MainWindowOpt.ShowStatusBar);
  EXPECT_TRUE(form->statusBar()->isHidden());
  Toggle("ShowStatusM");
  EXPECT_TRUE(user->MainWindowOpt.ShowStatusBar);
  ASSERT_TRUE(form->statusBar()->isVisible());
  auto* bottom = form->findChild<QTabWidget*>("ConPages");
  // Gives the lower edge of the bottom window in the form's coordinates, the ones the status bar's
  // geometry uses. The point at y = height is one pixel past the last row, so a status bar
  // starting there does not overlap.
  const auto belowBottom = [&] {
    return bottom->mapTo(form.get(), QPoint(0, bottom->height())).y();
  };
  // The new layout may settle only once events are handled, so the test waits for it. The result
  // of the wait is dropped because the expectations below repeat both conditions and print the
  // actual numbers on failure.
  testenv::WaitFor([&] {
    return form->statusBar()->geometry().top() >= belowBottom() &&
           form->statusBar()->geometry().bottom() == form->rect().bottom();
  });
  EXPECT_GE(form->statusBar()->geometry().top(), belowBottom());
  EXPECT_EQ(form->statusBar()->geometry().bottom(), form->rect().bottom());
}

TEST_F(ViewsTest, PagesSwitchRoundAndTakeTheChosenEditorMode) {
  form->OpenDocument(site.index);
  form->UpdateMenuStates();
  EXPECT_FALSE(form->Action("NextPage1")->Enabled());
  EXPECT_FALSE(form->Action("Prevpage1")->Enabled());
  form->OpenDocument(site.style);
  form->OpenDocument(site.notes);
  form->UpdateMenuStates();
  ASSERT_TRUE(form->Action("NextPage1")->Enabled());
  TMyEdit* first = form->PageEditor(0);
  TMyEdit* last = form->PageEditor(2);
  ASSERT_EQ(form->ActiveEditor(), last);
  // The third page is active, so going forward wraps to page 0 and going back wraps to page 2
  // again.
  Toggle("NextPage1");
  EXPECT_EQ(form->ActiveEditor(), first);
  Toggle("Prevpage1");
  EXPECT_EQ(form->ActiveEditor(), last);

  // The mode box counts from "none", so its index is the language index plus one: CSS is language
  // 1 and box item 2. The mode belongs to the active page, which is why the first page keeps
  // language 0 below.
  Toggle("CSS1");
  EXPECT_EQ(last->FLangIndex, 1);
  EXPECT_EQ(form->Bars().EditorModeBox()->ItemIndex(), 2);
  Toggle("none1");
  EXPECT_EQ(last->FLangIndex, -1);
  EXPECT_EQ(first->FLangIndex, 0);
}

using EditorModeSelectionTest = ViewsTest;

// Every item of "&Editor Mode" and the toolbar's box change the page's language only: the
// selection and the caret stay.
TEST_F(EditorModeSelectionTest, EveryModeKeepsTheSelectionAndTheCaret) {
  form->OpenDocument(site.index);
  TMyEdit* page = form->ActiveEditor();
  ASSERT_NE(page, nullptr);
  const TBufferCoord begin{2, 3};
  const TBufferCoord end{7, 4};
  const auto select = [&] {
    // The caret is placed before the block's ends, so the block set here is what stands when the
    // helper returns.
    page->SetCaretXY(end);
    page->SetBlockBegin(begin);
    page->SetBlockEnd(end);
  };
  const auto expectKept = [&](const std::string& how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(page->BlockBegin(), begin);
    EXPECT_EQ(page->BlockEnd(), end);
    EXPECT_EQ(page->CaretXY(), end);
  };
  // The order carries meaning: the position less one is the expected language index, from none1 at
  // -1 to Pascal1 at 9. A mode inserted out of order breaks the check below.
  const char* const modes[] = {"none1", "HTML1", "CSS1", "JavaScript1", "VBScript1", "PHP1",
                               "Perl1", "Java1", "SQL1", "C1",          "Pascal1"};
  for (int mode = 0; mode < static_cast<int>(std::size(modes)); ++mode) {
    select();
    Toggle(modes[mode]);
    EXPECT_EQ(page->FLangIndex, mode - 1);
    expectKept(modes[mode]);
  }
  TbxBarImageCombo* box = form->Bars().EditorModeBox();
  // Each step picks an item other than the one before, so each is a real change: item 2 gives
  // language 1, item 0 gives -1 and item 1 gives 0.
  for (int item : {2, 0, 1}) {
    select();
    box->SetItemIndex(item);  // as a choice in the box: its change runs
    EXPECT_EQ(page->FLangIndex, item - 1);
    expectKept("box item " + std::to_string(item));
  }
}

TEST_F(ViewsTest, EditorStyleReachesEveryPageAndTheProfile) {
  form->OpenDocument(site.index);
  form->OpenDocument(site.style);
  TEditorStyleMenu& style = form->Views().EditorStyleMenu();
  const TColor background = user->EditorOpt.DefaultAttr.Background;
  // Filling the boxes from the profile changes nothing.
  form->MenuOf("Format/Editor &Style")->Popup();
  EXPECT_EQ(style.Background(), background);
  EXPECT_EQ(user->EditorOpt.DefaultAttr.Background, background);

  const auto choose = [](TbxBarColorCombo* box, TColor color) {
    box->SetItemIndex(box->FindColorEntry(color));
  };
  // Colours keep blue in the high byte and red in the low one, so 0x800000 is a dark blue and
  // 0x00FFFF is red plus green.
  choose(style.BGColorBox, 0x800000);  // "Navy"
  choose(style.FGColorBox, 0x00FFFF);  // "Yellow"
  EXPECT_EQ(user->EditorOpt.DefaultAttr.Background, 0x800000u);
  EXPECT_EQ(user->EditorOpt.DefaultAttr.Foreground, 0x00FFFFu);
  const QString font = wintext::ToQt(style.EFSMFontBox->Items().back());
  style.EFSMFontBox->SetItemIndex(static_cast<int>(style.EFSMFontBox->Items().size()) - 1);
  EXPECT_EQ(wintext::ToQt(user->EditorOpt.FontName), font);
  for (int i = 0; i < form->PageCount(); ++i) {
    EXPECT_EQ(form->PageEditor(i)->Color(), 0x800000u);
    EXPECT_EQ(form->PageEditor(i)->FontColor(), 0x00FFFFu);
    EXPECT_EQ(form->PageEditor(i)->Font().family(), font);
  }
  // A colour of the profile that no entry holds is a custom colour.
  user->EditorOpt.DefaultAttr.Background = 0x123456;
  // The profile was changed behind the menu's back. Opening the menu reloads the boxes from it but
  // does not restyle the pages, so the editor still has the colour chosen earlier.
  form->MenuOf("Format/Editor &Style")->Popup();
  EXPECT_EQ(style.Background(), 0x123456u);
  EXPECT_EQ(style.BGColorBox->ItemIndex(), -1);
  EXPECT_EQ(form->PageEditor(0)->Color(), 0x800000u);
}

TEST_F(ViewsTest, ImagePreviewShowsPicturesScaledAndOtherFilesByName) {
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString(files::ToNative(site.logo)), "PNG"));
  Toggle("ShowProjTreeImgTBM");
  EXPECT_TRUE(user->MainWindowOpt.ShowImagePreview);
  TImagePreview* preview = form->ImagePreview();
  ASSERT_TRUE(preview->isVisible());

  // Selecting the node and handling the click are separate steps here: ProjTreeClick is called by
  // hand after the current item is set.
  form->Tree()->setCurrentItem(Node("logo.gif"));
  form->Views().ProjTreeClick();
  EXPECT_EQ(form->Tree()->MenuNode, Node("logo.gif"));
  QLabel* image = preview->PrevImg();
  ASSERT_TRUE(image->isVisible());
  const QRect panel = preview->contentsRect();
  // The expected size is worked out from the panel as it really is, so the test does not depend on
  // the window's layout. The fixed numbers are checked in the fit test above.
  const TPreviewFit fit = FitPreview(400, 300, panel.width(), panel.height());
  EXPECT_EQ(image->size(), QSize(fit.Width, fit.Height));
  EXPECT_TRUE(image->hasScaledContents());
  EXPECT_TRUE(preview->ImgPanLbl()->text().isEmpty());
  EXPECT_TRUE(image->toolTip().startsWith("logo.gif: "));

  form->Tree()->setCurrentItem(Node("notes.txt"));
  form->Views().ProjTreeClick();
  EXPECT_FALSE(image->isVisible());
  const std::string size = std::to_string(NotesBytes().size());
  EXPECT_EQ(wintext::FromQt(preview->ImgPanLbl()->text()), "notes.txt: " + size + "байт"_w);

  Toggle("ShowProjTreeImgTBM");
  EXPECT_FALSE(preview->isVisible());
  EXPECT_FALSE(user->MainWindowOpt.ShowImagePreview);
}

// A damaged picture is shown below a note that says so, which its hint repeats.
TEST_F(ViewsTest, ImagePreviewNotesADamagedPicture) {
  Toggle("ShowProjTreeImgTBM");
  TImagePreview* preview = form->ImagePreview();
  const std::string note = pictures::DamagedPictureNote();
  // The damaged file comes first so that the second pass, with an intact one, proves that the
  // flag, the note and the hint are cleared again.
  for (bool damaged : {true, false}) {
    SCOPED_TRACE(damaged);
    // The last argument of GreyFile chooses the damage: -1 leaves the file whole. Both passes
    // write to the same path and click the same node, so the preview has to read the file anew.
    ASSERT_TRUE(
        WriteFileBytes(site.logo, pngtest::GreyFile(400, 300, damaged ? 200 : -1).toStdString()));
    form->Tree()->setCurrentItem(Node("logo.gif"));
    form->Views().ProjTreeClick();
    EXPECT_EQ(preview->PictureDamaged(), damaged);
    EXPECT_EQ(wintext::FromQt(preview->ImgPanLbl()->text()), damaged ? note : "");
    const std::string hint = wintext::FromQt(preview->PrevImg()->toolTip());
    EXPECT_EQ(hint.find(note) != std::string::npos, damaged);
    EXPECT_EQ(preview->Picture().size(), QSize(400, 300));
    // The picture stands below the note's lines.
    const QRect panel = preview->contentsRect();
    if (damaged) {
      // The note may wrap, so its height is asked for the panel's width instead of being taken as
      // one line.
      EXPECT_GE(preview->PrevImg()->y(),
                panel.y() + preview->ImgPanLbl()->heightForWidth(panel.width()));
    }
  }
}

TEST_F(ViewsTest, WithoutAProjectTheTreePaneDoesNotOpen) {
  auto* splitter = form->findChild<QSplitter*>("MainSplitter");
  // Handle 1 is the one between the first two panes; Qt keeps handle 0 hidden. Its cursor shows
  // whether the pane can be dragged open.
  EXPECT_EQ(splitter->handle(1)->cursor().shape(), Qt::SplitHCursor);
  form->Commands().Run("CloseProjM");
  ASSERT_EQ(Program().CurrentProject, nullptr);
  EXPECT_EQ(splitter->handle(1)->cursor().shape(), Qt::ArrowCursor);
  splitter->setSizes({300, 500});
  // setSizes does not emit splitterMoved, which Qt sends for a user's drag, so the signal is
  // emitted by hand to imitate one.
  emit splitter->splitterMoved(300, 1);
  EXPECT_LE(form->NavPaneWidth(), 2);
}

TEST_F(ViewsTest, OptionsViewHookShowsTheStatusBarLookAndFirstFiveBars) {
  ASSERT_TRUE(OptionsViewHooks().ApplyView);
  // A copy, so the user's own options stay as they were and the hook has to work from the options
  // it is handed.
  TMainWindowOpt options = user->MainWindowOpt;
  options.ShowStatusBar = false;
  options.XPLook = false;
  options.ShowFileToolsBar = false;
  options.ShowPaletteBar = false;
  options.ShowRunBar = true;  // not one of the five: left alone
  OptionsViewHooks().ApplyView(options);
  EXPECT_FALSE(form->statusBar()->isVisible());
  EXPECT_FALSE(Checked("ShowStatusM"));
  EXPECT_FALSE(Checked("XPTBM"));
  EXPECT_FALSE(form->Bar("File Bar")->Visible());
  EXPECT_FALSE(form->Bar("Tags Bar")->Visible());
  EXPECT_TRUE(form->Bar("Edit Bar")->Visible());
  EXPECT_FALSE(form->Bar("Run Bar")->Visible());
  ASSERT_TRUE(OptionsViewHooks().RebuildTagPalette);
  // The count is taken before the rebuild: a rebuild that added its tabs to the old ones would
  // raise it.
  const int tabs = form->Life().Palette().TagPalette().MenuPages()->count();
  OptionsViewHooks().RebuildTagPalette();
  EXPECT_EQ(form->Life().Palette().TagPalette().MenuPages()->count(), tabs);
}

// The tag palette's tab strip takes the bars' colour, flat or not, and keeps taking it when the
// palette changes at run time.
TEST_F(ViewsTest, ThePalettesTabStripFollowsAPaletteChangedAtRunTime) {
  QTabWidget* pages = form->Life().Palette().TagPalette().MenuPages();
  const QPalette saved = QApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  // Each round flips the look, so two rounds cover flat and not flat and leave the look as it was.
  for (int round = 0; round < 2; ++round) {
    Toggle("XPTBM");
    const bool flat = Checked("XPTBM");
    QApplication::setPalette(dark);
    // The flat colour is asked for after the dark palette is set, so it is the one that belongs to
    // that palette. Without the flat look the strip takes the Button colour, 53, not the Window
    // colour, 45.
    const QColor expected = flat ? ColorToQColor(GetFlatToolbarsColor()) : QColor(53, 53, 53);
    EXPECT_EQ(pages->palette().color(QPalette::Window), expected) << "flat " << flat;
    // Puts back the palette, which is shared by the whole application, and shows that the strip
    // follows a second change too.
    QApplication::setPalette(saved);
    EXPECT_NE(pages->palette().color(QPalette::Window), expected) << "flat " << flat;
  }
}

// Rebuilding the palette after the packages changed keeps its tab strip where it was, shown, in
// the bars' colour.
TEST_F(ViewsTest, TheRebuiltPalettesTabStripKeepsItsPlaceAndColour) {
  TTagPalette& palette = form->Life().Palette().TagPalette();
  for (int round = 0; round < 2; ++round) {
    Toggle("XPTBM");
    const bool flat = Checked("XPTBM");
    // Noted before the rebuild, as the colour the strip must still have afterwards in the same
    // look.
    const QColor expected = palette.MenuPages()->palette().color(QPalette::Window);
    ASSERT_TRUE(OptionsViewHooks().RebuildTagPalette);
    OptionsViewHooks().RebuildTagPalette();
    // Asked for again because the rebuild may have made a new tab widget. The bar's container must
    // hold this very widget, or the strip would not stand in its place.
    QTabWidget* pages = palette.MenuPages();
    EXPECT_EQ(palette.Container()->Control(), pages) << "flat " << flat;
    EXPECT_TRUE(testenv::WaitFor([pages] { return pages->isVisible(); })) << "flat " << flat;
    // Without its own background fill, a widget's palette can hold the right Window colour and
    // still not paint it.
    EXPECT_TRUE(pages->autoFillBackground()) << "flat " << flat;
    EXPECT_EQ(pages->palette().color(QPalette::Window), expected) << "flat " << flat;
  }
}

}  // namespace
}  // namespace shelltest

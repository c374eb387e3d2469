/*
 * Keeps the window's panes, bars, editor colours and command states in step with the user's values
 * and with what is open. The constructor attaches handlers to the menus, the mode box, the
 * splitter, the project tree and the options hooks, and much of the work then starts from those
 * events. UpdateMenuStates works out afresh what can be used, from the open pages, the project,
 * the tree's menu and the configured tools. User values mostly flow out to the widgets and check
 * marks, but the toolbar menu and the editor style menu also write back into them. The tag palette
 * may still be absent when states or colours are updated, and both steps allow for that.
 */
#include "shell/views/mainviews.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/paint/flatcolors.h"
#include "barsext/items/imagecombo.h"
#include "images/capture/screencapture.h"
#include "look/syspalettenotifier.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commandlayout.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/enablerules.h"
#include "shell/console/paletteconsole.h"
#include "shell/guard.h"
#include "shell/mainlayout.h"
#include "shell/pages/editorpages.h"
#include "shell/palette/tagpalette.h"
#include "shell/preview/previewsheet.h"
#include "shell/projtree.h"
#include "shell/typing/typingaids.h"
#include "shell/views/bartoggles.h"
#include "shell/views/editorstyle.h"
#include "shell/views/imagepreview.h"
#include "shell/views/mainbars.h"
#include "shell/views/treemenustate.h"
#include "shellapi/myedit.h"
#include "shellapi/optionsview.h"
#include "shellapi/runwith.h"

namespace {

// The unit type whose files ProjTreeClick may show as a picture.
constexpr int kPictureType = 11;

}  // namespace

// The bars must already have been created: the manager, the menus of the table and the mode box
// are all used here without a check.
TMainViews::TMainViews(TParts parts, std::function<void(int)> modeChosen)
    : parts_(parts),
      screenCap_(std::make_unique<capture::TScreenCapture>()),
      colourWatch_(std::make_unique<TlkSystemPaletteChangedNotifier>()) {
  // The tab background is derived from system colours, so it has to be worked out again when they
  // change.
  colourWatch_->OnSystemPaletteChanged = [this] { ColourTagTabs(); };
  TMainBars& bars = parts_.Bars;
  editorStyle_ = std::make_unique<TEditorStyleMenu>(bars.Manager(), [this] { BGColorBoxChange(); });
  // Every menu brings the commands' states up to date as it opens; some fill themselves too.
  const std::pair<const char*, void (TMainViews::*)()> fills[] = {
      {"View/Toolbars", &TMainViews::ToolbarsViewMPopup},
      {"View", &TMainViews::ViewMenuPopup},
      {"Format/Editor &Style", &TMainViews::EditorStylesFSMPopup}};
  for (const TMenuDef& def : MenuTable()) {
    // Stays null for a menu that only needs its states updated. The member pointer is captured by
    // value, as the table it comes from is local.
    void (TMainViews::*fill)() = nullptr;
    for (const auto& [path, handler] : fills)
      if (def.Path == path) fill = handler;
    bars.MenuOf(def.Path)->OnPopup = [this, fill](TbxBarItem&) {
      RunGuarded([&] {
        UpdateMenuStates();
        if (fill) (this->*fill)();
      });
    };
  }
  bars.EditorModeBox()->OnChange = [modeChosen = std::move(modeChosen)](TbxBarItem& box) {
    RunGuarded([&] { modeChosen(static_cast<TbxBarImageCombo&>(box).ItemIndex()); });
  };
  TMainLayout& layout = parts_.Layout;
  // Without a project the pane stays collapsed: the splitter beside it does not move.
  QObject::connect(layout.MainSplitter, &QSplitter::splitterMoved, &parts_.Window, [&layout] {
    if (!layout.NavPages->isTabVisible(1)) layout.SetNavWidth(2);
  });
  // Clicks are ignored while the preview is hidden; SetImagePreviewShown catches up with the
  // current node when it appears.
  QObject::connect(layout.ProjTree, &QTreeWidget::itemClicked, &parts_.Window, [this] {
    if (parts_.Layout.ImgPan->isVisible()) RunGuarded([&] { ProjTreeClick(); });
  });
  // The options hooks lie outside this object and capture it, so the destructor has to empty them
  // again.
  OptionsViewHooks().ApplyView = [this](const TMainWindowOpt& options) {
    ApplyOptionsView(options);
  };
  OptionsViewHooks().RebuildTagPalette = [this] {
    palette_->FreeTagPalette();
    palette_->BuildTagPalette();
    // A rebuilt palette needs its commands enabled or disabled again for the current page count.
    UpdateMenuStates();
  };
  OptionsViewHooks().SetupActiveAutoText = [this] { SetupAutoText(parts_.Pages.ActiveEditor()); };
}

// Empties the three hooks that captured this object; a later call through them would otherwise
// reach a destroyed one.
TMainViews::~TMainViews() {
  OptionsViewHooks().ApplyView = nullptr;
  OptionsViewHooks().RebuildTagPalette = nullptr;
  OptionsViewHooks().SetupActiveAutoText = nullptr;
}

void TMainViews::UpdateMenuStates() {
  const bool projectOpen = Program().CurrentProject != nullptr;
  const int pageCount = parts_.Pages.PageCount();
  TMainBars& bars = parts_.Bars;
  bars.ListOf(kFtpServersList)->SetEnabled(pageCount > 0);
  TCommandRegistry& commands = parts_.Commands;
  // A mirror root holds no files or folders of its own: the tree menu offers no place on it.
  const TProjectRoot* menuRoot =
      projectOpen ? TProjTree::RootOf(parts_.Layout.ProjTree->MenuNode) : nullptr;
  // False without a project, or when the menu node has no root.
  const bool mirrorNode = menuRoot && menuRoot->IsMirror;
  ApplyEnableRules(commands, pageCount, projectOpen, mirrorNode);
  // The items outside the registry that act on the page.
  bars.EditorModeBox()->SetEnabled(pageCount > 0);
  if (palette_) palette_->TagPalette().SetCommandsEnabled(pageCount > 0);
  // A program of the lists opens the page, the tree menu's file or the wizards' sample page; in
  // the tree's menu on a root or a folder there is no file to open.
  const TProjTree& tree = *parts_.Layout.ProjTree;
  // The tree's menu counts only while it is open and the tree has the focus; otherwise the
  // run-with commands are about the active page.
  const bool treeMenu = projectOpen && tree.MenuOpen && tree.hasFocus();
  const bool treeFile = treeMenu && TProjTree::UnitOf(tree.MenuNode);
  // For the tree's menu on a folder with two pages open, treeMenu is true and treeFile false, so
  // the items are disabled despite the pages. Outside that menu, the same two pages enable them.
  bars.SetRunWithEnabled(treeMenu ? treeFile : pageCount > 0 || samplePopup_);
  bars.MenuOf("ProjPopAddSM")->SetEnabled(!mirrorNode);
  // Without this record both recent menus are disabled, just as they are for empty lists.
  const TSysUser* sysUser = Program().SysUser;
  bars.MenuOf("File/Open &Recent Projects")
      ->SetEnabled(sysUser && !sysUser->RecentProjects.empty());
  bars.MenuOf("File/Open &Recent Files")->SetEnabled(sysUser && !sysUser->RecentFiles.empty());
  // Unlike the items themselves, these menus do not need an open page: outside the tree's menu a
  // non-empty list is enough to open them, with their entries possibly disabled.
  const bool runWithPlace = !treeMenu || treeFile;
  bars.MenuOf("Tools/&Browse with")->SetEnabled(runWithPlace && !RunWithHooks().Browsers.empty());
  bars.MenuOf("Tools/&Run with")->SetEnabled(runWithPlace && !RunWithHooks().Apps.empty());
  // A tool counts as available once its path is filled in; whether the program exists is not
  // checked here.
  const TCompanionPaths& paths = CompanionPaths();
  commands.SetEnabled("TemplateToolsM", !paths.TemplateEditorPath.empty());
  commands.SetEnabled("TagsToolsM", !paths.TagDesignerPath.empty());
  commands.SetEnabled("FTPToolsM", !paths.FtpClientPath.empty());
  commands.SetEnabled("SaveAsTemplFileM", pageCount > 0 && !paths.TemplateEditorPath.empty());
  // Without a current user the mark stays as it was.
  if (const TCurrentUser* user = Program().CurrentUser)
    commands.SetChecked("LocalModeTM", user->UseLocal);
  // Word wrap is each page's own: the button shows the active page's.
  const TMyEdit* editor = parts_.Pages.ActiveEditor();
  // Without an active editor the button is shown unchecked.
  commands.SetChecked("WWBtn", editor && editor->WordWrap());
}

void TMainViews::CloseWindow() { parts_.Window.close(); }

void TMainViews::SetStatusBarShown(bool shown) {
  // The status bar stays below the bottom area by the window's own layout.
  parts_.Window.statusBar()->setVisible(shown);
}

void TMainViews::SetMessagesShown(bool shown) { parts_.Layout.ConPages->setVisible(shown); }

void TMainViews::SetImagePreviewShown(bool shown) {
  parts_.Layout.ImgPan->setVisible(shown);
  // Fills the panel at once for the node chosen while it was hidden. ProjTreeClick reads the
  // user's preview value, so that has to be up to date before this call for a picture to appear.
  if (shown && Program().CurrentProject && parts_.Layout.ProjTree->currentItem()) ProjTreeClick();
}

TImagePreview& TMainViews::ImagePreview() { return *parts_.Layout.ImgPan; }

// The two tab rows trade sides: the page tabs are below and the outer tabs above, or the reverse
// when swapped. The preview browser is released as well; ShowInPreview asks for it again through
// EnsureBrowser.
void TMainViews::SetFileTabsSwapped(bool swapped) {
  parts_.Layout.ParentPages->setTabPosition(swapped ? QTabWidget::South : QTabWidget::North);
  parts_.Layout.EditPages->setTabPosition(swapped ? QTabWidget::North : QTabWidget::South);
  parts_.Layout.Preview->FreeBrowser();
}

void TMainViews::SetFlatBars(bool flat) {
  // Stored first because ColourTagTabs reads it, now and again at later changes of the system
  // colours.
  flatBars_ = flat;
  ColourTagTabs();
  parts_.Bars.Manager().Look().SetStyle(flat ? bmsFlat : bmsEnhanced);
}

void TMainViews::ColourTagTabs() {
  // Until SetFlatBars has been called once there is no look to colour for, and without a palette
  // there are no tabs.
  if (!flatBars_ || !palette_) return;
  const QColor back = *flatBars_ ? ColorToQColor(GetFlatToolbarsColor())
                                 : QGuiApplication::palette().color(QPalette::Button);
  QTabWidget* pages = palette_->TagPalette().MenuPages();
  // Without this Qt would not paint the widget's background from the Window colour set below.
  pages->setAutoFillBackground(true);
  // Changes a copy of the tabs' own palette, so that their other colours are kept.
  QPalette colours = pages->palette();
  colours.setColor(QPalette::Window, back);
  pages->setPalette(colours);
}

void TMainViews::SetBarShown(const std::string& bar, bool shown) {
  parts_.Bars.Bar(bar)->SetVisible(shown);
}

void TMainViews::Customize() { parts_.Bars.Manager().SetCustomizing(true); }

void TMainViews::ToggleSourcePreview() {
  QTabWidget* tabs = parts_.Layout.ParentPages;
  // Tab 0 leads to 1; any other index leads back to 0.
  tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
}

bool TMainViews::ShowInPreview(const std::string& address) {
  TPreviewSheet* preview = parts_.Layout.Preview;
  // If no browser can be had, nothing is navigated and the caller learns it from the result.
  if (!preview->EnsureBrowser()) return false;
  preview->Navigate(address);
  return true;
}

void TMainViews::SetCompletionTimer(bool on) { parts_.Typing.SetCompletionTimer(on); }

void TMainViews::SetupAutoText(TMyEdit* editor) { parts_.Typing.SetupAutoText(editor); }

void TMainViews::ShowEditorMode(int item) { parts_.Bars.ShowEditorMode(item); }

void TMainViews::SkipActivationCheck() { parts_.SkipActivationCheck(); }

void TMainViews::PopupBrowseWith(const QPoint& at) {
  // A flag is needed rather than enabling the items once, because each UpdateMenuStates works the
  // states out again. While it is set, the items are usable with no page open, unless the tree's
  // menu is in charge.
  samplePopup_ = true;
  UpdateMenuStates();
  parts_.Bars.PopupBrowseWith(at);
  samplePopup_ = false;
  // Run again after clearing the flag, so that the items return to the state the open pages call
  // for.
  UpdateMenuStates();
}

// Needs a current user, whose values are read without a check. The look's mark is set before its
// command is run.
void TMainViews::ApplyViewsState() {
  const TMainWindowOpt& options = Program().CurrentUser->MainWindowOpt;
  TCommandRegistry& commands = parts_.Commands;
  commands.SetChecked("ShowStatusM", options.ShowStatusBar);
  SetStatusBarShown(options.ShowStatusBar);
  commands.SetChecked("ShowProjTreeImgTBM", options.ShowImagePreview);
  commands.SetChecked("ShowClipsTBM", options.ShowClipsWindow);
  commands.SetChecked("XPTBM", options.XPLook);
  commands.Run("XPTBM");
}

void TMainViews::ToolbarsViewMPopup() {
  TMainWindowOpt& options = Program().CurrentUser->MainWindowOpt;
  for (const TBarToggle& toggle : BarToggles()) {
    // The bar itself is the authority here: its real visibility overwrites the user's value, and
    // the mark follows. A bar hidden by other means than its command is thus recorded when the
    // menu opens.
    options.*toggle.Value = parts_.Bars.Bar(toggle.Bar)->Visible();
    parts_.Commands.SetChecked(toggle.Command, options.*toggle.Value);
  }
  parts_.Commands.SetChecked("ShowClipsTBM", options.ShowClipsWindow);
}

// Works the other way round from the toolbar menu: the marks come from the stored values, and the
// panes are not asked.
void TMainViews::ViewMenuPopup() {
  const TMainWindowOpt& options = Program().CurrentUser->MainWindowOpt;
  parts_.Commands.SetChecked("ShowStatusM", options.ShowStatusBar);
  parts_.Commands.SetChecked("ShowDebugTBM", options.ShowDebugWindow);
  parts_.Commands.SetChecked("ShowClipsTBM", options.ShowClipsWindow);
}

void TMainViews::EditorStylesFSMPopup() {
  const TEditorOpt& options = Program().CurrentUser->EditorOpt;
  // Loads the stored colours and font into the controls, the counterpart of BGColorBoxChange,
  // which reads them back.
  editorStyle_->Fill(options.DefaultAttr.Background, options.DefaultAttr.Foreground,
                     options.FontName);
}

void TMainViews::BGColorBoxChange() {
  TEditorOpt& options = Program().CurrentUser->EditorOpt;
  options.DefaultAttr.Background = editorStyle_->Background();
  options.DefaultAttr.Foreground = editorStyle_->Foreground();
  const std::string fontName = editorStyle_->FontName();
  // An empty name leaves the stored font unchanged, while the colours are still taken over.
  if (!fontName.empty()) options.FontName = fontName;
  for (TMyEdit* page : parts_.Pages.Pages()) {
    // Starts from the page's own font, so that only the family changes and the size stays.
    QFont font = page->Font();
    // The family found for the stored name goes only to the page; the stored name stays as chosen.
    font.setFamily(fontfamilies::FamilyOrSystemFixed(wintext::ToQt(options.FontName)));
    page->SetFont(font);
    page->SetFontColor(options.DefaultAttr.Foreground);
    page->SetColor(options.DefaultAttr.Background);
  }
}

// The bottom area, the status bar, the bars' look and the first five bars from the user's values.
void TMainViews::ApplyOptionsView(const TMainWindowOpt& options) {
  // Works from the options passed in, not from the current user's, so the caller decides which
  // values are shown.
  TCommandRegistry& commands = parts_.Commands;
  commands.SetChecked("ShowDebugTBM", options.ShowDebugWindow);
  SetMessagesShown(options.ShowDebugWindow);
  commands.SetChecked("ShowStatusM", options.ShowStatusBar);
  SetStatusBarShown(options.ShowStatusBar);
  commands.SetChecked("XPTBM", options.XPLook);
  commands.Run("XPTBM");
  const std::pair<const char*, bool> bars[] = {{"Tags Bar", options.ShowPaletteBar},
                                               {"File Bar", options.ShowFileToolsBar},
                                               {"Edit Bar", options.ShowEditToolsBar},
                                               {"Project Bar", options.ShowProjectToolsBar},
                                               {"Browse Bar", options.ShowBrowseToolsBar}};
  // A name without a bar is skipped.
  for (const auto& [name, shown] : bars)
    if (TbxBar* bar = parts_.Bars.Bar(name)) bar->SetVisible(shown);
}

void TMainViews::ProjTreeMenuItems(QTreeWidgetItem* node) {
  // Without a node the items keep the visibility they had.
  if (!node) return;
  // A node without a unit or a root leaves the matching facts at their defaults.
  TTreeNodeFacts facts;
  facts.Kind = TProjTree::Kind(node);
  if (const TUnit* unit = TProjTree::UnitOf(node)) facts.TypeId = unit->UnitType.TypeId;
  if (const TProjectRoot* root = TProjTree::RootOf(node)) {
    facts.Upload = root->Uploaded;
    facts.Mirror = root->IsMirror;
  }
  // Both shown and hidden ids are applied, so nothing is left over from the node before.
  for (const auto& [id, shown] : TreeMenuVisibility(facts)) parts_.Commands.SetVisible(id, shown);
}

void TMainViews::ProjTreeClick() {
  TProjTree& tree = *parts_.Layout.ProjTree;
  // Follows the selection even onto a node that is not a file; the preview then keeps what it last
  // showed.
  tree.MenuNode = tree.currentItem();
  const TUnit* unit = TProjTree::UnitOf(tree.MenuNode);
  if (!unit) return;
  // The picture needs both the picture type and the user's preview value; otherwise only the name
  // and size appear.
  parts_.Layout.ImgPan->ShowFile(unit->FullPath, unit->Name,
                                 unit->UnitType.TypeId == kPictureType &&
                                     Program().CurrentUser->MainWindowOpt.ShowImagePreview);
}

// Views of the main window: bar and pane toggles, page switching, the editor mode and style,
// the popup menus of the pages and the project tree, and the image preview.
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include "bars/hints/popupmenulinks.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/paint/flatcolors.h"
#include "barsext/items/imagecombo.h"
#include "images/capture/screencapture.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commandlayout.h"
#include "shell/commands/commandregistry.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/projtree.h"
#include "shell/views/bartoggles.h"
#include "shell/views/editorstyle.h"
#include "shell/views/imagepreview.h"
#include "shell/views/treemenustate.h"

namespace {

constexpr int kPictureType = 11;

QTreeWidgetItem* TopOf(QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return node;
}

}  // namespace

void TMainForm::SetUpViews() {
  FScreenCap = std::make_unique<capture::TScreenCapture>();
  FEditorStyle = std::make_unique<TEditorStyleMenu>(*FBarManager, [this] { BGColorBoxChange(); });
  // Every menu brings the commands' states up to date as it opens; some fill themselves too.
  const std::pair<const char*, void (TMainForm::*)()> fills[] = {
      {"View/Toolbars", &TMainForm::ToolbarsViewMPopup},
      {"View", &TMainForm::ViewMenuPopup},
      {"Format/Editor &Style", &TMainForm::EditorStylesFSMPopup}};
  for (const TMenuDef& def : MenuTable()) {
    void (TMainForm::*fill)() = nullptr;
    for (const auto& [path, handler] : fills)
      if (def.Path == path) fill = handler;
    MenuOf(def.Path)->OnPopup = [this, fill](TbxBarItem&) {
      RunGuarded([&] {
        UpdateMenuStates();
        if (fill) (this->*fill)();
      });
    };
  }
  EditorModeBox()->OnChange = [this](TbxBarItem& box) {
    RunGuarded([&] { HLComboDXChange(static_cast<TbxBarImageCombo&>(box).ItemIndex()); });
  };
  // Without a project the pane stays collapsed: the splitter beside it does not move.
  connect(MainSplitter_, &QSplitter::splitterMoved, this, [this] {
    if (!NavPages_->isTabVisible(1)) SetNavWidth(2);
  });
  connect(ProjTree_, &QTreeWidget::itemClicked, this, [this] {
    if (ImgPan_->isVisible()) RunGuarded([&] { ProjTreeClick(); });
  });
}

TbxBarPopupMenu* TMainForm::EditPopup() const {
  return findChild<TbxBarPopupMenu*>(kEditPopup, Qt::FindDirectChildrenOnly);
}
TbxBarPopupMenu* TMainForm::PagesPopup() const {
  return findChild<TbxBarPopupMenu*>(kPagesPopup, Qt::FindDirectChildrenOnly);
}
TbxBarPopupMenu* TMainForm::TreePopup() const {
  return findChild<TbxBarPopupMenu*>(kTreePopup, Qt::FindDirectChildrenOnly);
}

TbxBarImageCombo* TMainForm::EditorModeBox() const {
  return dynamic_cast<TbxBarImageCombo*>(FBarManager->ItemByName(kEditorModeBox));
}

// The box shows the mode without reporting a change.
void TMainForm::ShowEditorMode(int item) {
  TbxBarImageCombo* box = EditorModeBox();
  auto changed = std::move(box->OnChange);
  box->SetItemIndex(item);
  box->OnChange = std::move(changed);
}

// The views' state from the user's values, when the window is first shown.
void TMainForm::ApplyViewsState() {
  const TMainWindowOpt& options = FCurrentUser->MainWindowOpt;
  Commands().SetChecked("ShowStatusM", options.ShowStatusBar);
  statusBar()->setVisible(options.ShowStatusBar);
  Commands().SetChecked("ShowProjTreeImgTBM", options.ShowImagePreview);
  Commands().SetChecked("ShowClipsTBM", options.ShowClipsWindow);
  Commands().SetChecked("XPTBM", options.XPLook);
  XPTBMClick();
}

void TMainForm::ToolbarsViewMPopup() {
  TMainWindowOpt& options = FCurrentUser->MainWindowOpt;
  for (const TBarToggle& toggle : BarToggles()) {
    options.*toggle.Value = Bar(toggle.Bar)->Visible();
    Commands().SetChecked(toggle.Command, options.*toggle.Value);
  }
  Commands().SetChecked("ShowClipsTBM", options.ShowClipsWindow);
}

void TMainForm::ViewMenuPopup() {
  const TMainWindowOpt& options = FCurrentUser->MainWindowOpt;
  Commands().SetChecked("ShowStatusM", options.ShowStatusBar);
  Commands().SetChecked("ShowDebugTBM", options.ShowDebugWindow);
  Commands().SetChecked("ShowClipsTBM", options.ShowClipsWindow);
}

void TMainForm::ShowDebugTBMClick() {
  FCurrentUser->MainWindowOpt.ShowDebugWindow = Action("ShowDebugTBM")->Down();
  ConPages_->setVisible(FCurrentUser->MainWindowOpt.ShowDebugWindow);
}

void TMainForm::ShowStatusMClick() {
  // The status bar stays below the bottom area by the window's own layout.
  FCurrentUser->MainWindowOpt.ShowStatusBar = Action("ShowStatusM")->Down();
  statusBar()->setVisible(FCurrentUser->MainWindowOpt.ShowStatusBar);
}

// The clips window records its own visibility in the user's values.
void TMainForm::ShowClipsTBMClick() {
  TLaunchPlace place;
  place.Text = Action("ShowClipsTBM")->Down() ? "show" : "close";
  RunLauncher("TextClips", place);
}

void TMainForm::ShowProjTreeImgTBMClick() {
  const bool shown = Action("ShowProjTreeImgTBM")->Down();
  FCurrentUser->MainWindowOpt.ShowImagePreview = shown;
  ImgPan_->setVisible(shown);
  if (shown && Program().CurrentProject && ProjTree_->currentItem()) ProjTreeClick();
}

void TMainForm::NextPage1Click() {
  const int count = PageCount();
  if (count > 0) SetActivePage(PageEditor((EditPages_->currentIndex() + 1) % count));
}

void TMainForm::Prevpage1Click() {
  const int count = PageCount();
  if (count > 0) SetActivePage(PageEditor((EditPages_->currentIndex() + count - 1) % count));
}

// Flat bars with the flat-bar colour behind the palette, or raised bars on the button face.
void TMainForm::XPTBMClick() {
  const bool flat = Action("XPTBM")->Down();
  FCurrentUser->MainWindowOpt.XPLook = flat;
  const QColor back =
      flat ? ColorToQColor(GetFlatToolbarsColor()) : palette().color(QPalette::Button);
  QTabWidget* pages = FTagPalette->MenuPages();
  pages->setAutoFillBackground(true);
  QPalette colours = pages->palette();
  colours.setColor(QPalette::Window, back);
  pages->setPalette(colours);
  FBarManager->Look().SetStyle(flat ? bmsFlat : bmsEnhanced);
}

void TMainForm::EditorModeClick(int language) {
  if (!ActiveEditor()) return;
  HLComboDXChange(language + 1);
  ShowEditorMode(language + 1);
}

void TMainForm::RunRootLauncher(const std::string& launcher) {
  if (!Program().CurrentProject) return;
  if (FTreeMenuNode) ProjTree_->setCurrentItem(FTreeMenuNode);
  TLaunchPlace place;
  place.Root = TProjTree::RootOf(TopOf(ProjTree_->currentItem()));
  if (place.Root) RunLauncher(launcher, place);
}

void TMainForm::EditorStylesFSMPopup() {
  const TEditorOpt& options = FCurrentUser->EditorOpt;
  FEditorStyle->Fill(options.DefaultAttr.Background, options.DefaultAttr.Foreground,
                     options.FontName);
}

void TMainForm::BGColorBoxChange() {
  TEditorOpt& options = FCurrentUser->EditorOpt;
  options.DefaultAttr.Background = FEditorStyle->Background();
  options.DefaultAttr.Foreground = FEditorStyle->Foreground();
  const std::string fontName = FEditorStyle->FontName();
  if (!fontName.empty()) options.FontName = fontName;
  for (TMyEdit* page : Pages()) {
    QFont font = page->Font();
    font.setFamily(wintext::ToQt(options.FontName));
    page->SetFont(font);
    page->SetFontColor(options.DefaultAttr.Foreground);
    page->SetColor(options.DefaultAttr.Background);
  }
}

void TMainForm::ProjTreeMenuItems(QTreeWidgetItem* node) {
  if (!node) return;
  TTreeNodeFacts facts;
  facts.Kind = TProjTree::Kind(node);
  if (const TUnit* unit = TProjTree::UnitOf(node)) facts.TypeId = unit->UnitType.TypeId;
  if (const TProjectRoot* root = TProjTree::RootOf(node)) {
    facts.Upload = root->Uploaded;
    facts.Mirror = root->IsMirror;
  }
  for (const auto& [id, shown] : TreeMenuVisibility(facts)) Commands().SetVisible(id, shown);
}

void TMainForm::ProjTreeClick() {
  FTreeMenuNode = ProjTree_->currentItem();
  const TUnit* unit = TProjTree::UnitOf(FTreeMenuNode);
  if (!unit) return;
  ImgPan_->ShowFile(
      unit->FullPath, unit->Name,
      unit->UnitType.TypeId == kPictureType && FCurrentUser->MainWindowOpt.ShowImagePreview);
}

// Opens the menu for the control on the right-button release, the menu key and Shift+F10, with
// the menu states brought up to date first; the link goes with the control.
void TMainForm::LinkPopupMenu(QWidget* control, TbxBarPopupMenu* menu) {
  TbxBarPopupMenuLinks& links = FBarManager->PopupMenuLinks();
  TbxBarPopupMenuLink& link = links.Add();
  link.SetControl(control);
  link.SetPopupMenu(menu);
  link.ProcessChildren = false;
  link.OnAction = [this](TbxBarPopupMenuLink&, int&, int&, bool, bool&) { UpdateMenuStates(); };
  connect(control, &QObject::destroyed, FBarManager, [&links] {
    for (int i = links.Count() - 1; i >= 0; --i)
      if (!links.Items(i).Control()) links.Delete(i);
  });
}

// A project tree node or a text clip dropped on the page.
void TMainForm::WireEditorViews(TMyEdit* editor) {
  editor->OnDragOver = [](TCustomCodeEdit*, const QMimeData&, int, int, bool& accept) {
    accept = true;
  };
  editor->OnDragDrop = [this](TCustomCodeEdit*, const QMimeData& data, int, int, bool& handled) {
    if (data.hasFormat(TProjTree::kNodeMimeType)) {
      handled = true;
      // The dragged node is the tree's selection, whatever node a menu was last opened on.
      FTreeMenuNode = ProjTree_->currentItem();
      RunGuarded([&] { Createlink1Click(); });
    } else if (data.hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")) &&
               Launchers().count("TextClipsInsert")) {
      handled = true;
      RunLauncher("TextClipsInsert");
    }
  };
}

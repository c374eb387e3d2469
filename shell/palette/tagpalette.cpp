#include "shell/palette/tagpalette.h"

#include <QTabBar>
#include <QTabWidget>

#include "bars/dock/bardockcontrol.h"
#include "bars/items/button.h"
#include "bars/items/menuletters.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/links.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "barsext/container/controlcontaineritem.h"
#include "platform/desktop/desktop.h"
#include "platform/files/casenames.h"
#include "platform/keys/qtkeys.h"
#include "platform/shown/shownline.h"
#include "platform/text/wintext.h"
#include "platform/windows/alignlayout.h"
#include "project/tags/tagcommands.h"

namespace {

void ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

// The first key of a hot key; 0 for none or a key without a virtual-key code.
TShortCut ShortCutOf(const QKeySequence& hotKey) {
  if (hotKey.isEmpty()) return 0;
  const QKeyCombination combination = hotKey[0];
  TKeyCode key = 0;
  if (!QtKeyToVirtualKey(combination.key(), combination.keyboardModifiers(), key)) return 0;
  return ShortCut(key, ShiftStateFromQt(combination.keyboardModifiers()));
}

// An empty MenuPages, hidden until its container places it.
QTabWidget* NewMenuPages(QWidget* form) {
  auto* pages = new QTabWidget(form);
  pages->setObjectName("MenuPages");
  pages->setDocumentMode(true);
  pages->hide();
  return pages;
}

}  // namespace

TTagPalette::TTagPalette(TbxBarManager& manager, TbxBar& holder, TCustombxBarSubItem& tagsMenu,
                         TRunCommand run)
    : FManager(manager),
      FTagsMenu(tagsMenu),
      FRun(std::move(run)),
      FMenuPages(NewMenuPages(manager.OwnerForm())),
      FContainer(new TbxBarControlContainerItem(manager.OwnerForm())) {
  FContainer->setObjectName("BarContainer");
  FContainer->SetAlign(iaClient);
  FContainer->SetControl(FMenuPages);
  holder.ItemLinks().AddItem(FContainer);
}

void TTagPalette::BuildTagPalette(TAllCmd& all) {
  FAll = &all;
  files::TFolderNamesScope folderNames;  // the packages folder is read once, not per package
  if (all.LoadPackageList() == 0) {
    ShowError("Ошибка при загрузке коллекции (all)"_w);
    return;
  }
  // The tab bar lays out its visible tabs at each tab added: each is added hidden and all are
  // shown at the end, laid out once.
  QTabBar& tabs = *FMenuPages->tabBar();
  const bool tabsShown = !tabs.isHidden();
  tabs.hide();
  for (int package = 0; package < all.PackageCount(); ++package) {
    if (!all.IsPackageInUse(package)) continue;
    const int first = all.Count();
    const int count = all.LoadPackage(all.GetPackageFile(package));
    if (count == 0) {
      ShowError("Ошибка при загрузке коллекции "_w);
      continue;
    }
    BuildPackage(package, first, count);
  }
  for (int i = 0; i < tabs.count(); ++i) FMenuPages->setTabVisible(i, true);
  FMenuPages->setCurrentIndex(0);
  tabs.setVisible(tabsShown);
  GiveLetters(FTagsMenu.ItemLinks());
  FMenuPages->resize(FMenuPages->width(), FMenuPages->minimumSizeHint().height());
  FMenuPages->update();
}

// The sheet with its dock and bar, the sub-menu, and a button on both per command.
void TTagPalette::BuildPackage(int package, int first, int count) {
  QWidget* form = FManager.OwnerForm();
  const std::string& name = FAll->GetPackageName(package);
  auto* sheet = new QWidget;
  auto* layout = new TAlignLayout(sheet);
  auto* dock = new TbxBarDockControl(sheet);
  layout->AddWidget(dock, TAlign::Top);
  dock->SetBarManager(&FManager);
  dock->SetAlign(dalTop);
  dock->SetAllowDocking(false);
  // Doubling the marks of the shown start alone gives the start of the doubled name.
  const QString tab = wintext::ToQt(ShownLineStart(EscapeAmpersands(ShownLineStart(name))));
  FMenuPages->setTabVisible(FMenuPages->addTab(sheet, tab), false);

  TbxBar& bar = *FManager.Bars().Add();
  bar.SetName("ContrlToolBar" + std::to_string(package));
  bar.SetCaption("Теги: "_w + name);
  bar.Hidden = true;
  bar.SetWholeRow(true);
  bar.NotDocking = (1u << dsLeft) | (1u << dsTop) | (1u << dsRight) | (1u << dsBottom);
  bar.BorderStyle = bbsNone;
  bar.AllowClose = bar.AllowCustomizing = bar.AllowQuickCustomizing = false;
  bar.SetDockControl(dock);
  FBars.push_back(&bar);

  auto* menu = new TbxBarSubItem(form);
  menu->SetCaption(EscapeAmpersands(name));
  FTagsMenu.ItemLinks().AddItem(menu);
  FItems.push_back(menu);

  for (int i = first; i < first + count; ++i) {
    const TMyCmd& command = FAll->Items(i);
    if (!command.TrueButton) continue;
    auto* button = new TbxBarButton(form);
    button->SetCaption(EscapeAmpersands(command.MenuName()));
    button->SetHint(command.LongName);
    // With a picture the bar shows the picture alone, the menu both.
    if (!command.Glyph.isNull()) button->SetGlyph(command.Glyph);
    button->Tag = command.CommandId;
    if (command.MenuEnabled) button->SetShortCut(ShortCutOf(command.HotKey));
    button->OnClick = [this](TbxBarItem& item) { TagButtonClick(item.Tag); };
    bar.ItemLinks().AddItem(button);
    menu->ItemLinks().AddItem(button);
    FItems.push_back(button);
  }
  GiveLetters(menu->ItemLinks());  // the bar's captions stay without letters
  bar.SetVisible(true);
}

void TTagPalette::FreeTagPalette() {
  QTabWidget* old = FMenuPages;
  {
    TbxLockUpdate lock(FManager);
    // The bars go before their docks, each of which would look through the bars left, and all
    // go last first, each from the end of its lists.
    for (auto it = FBars.rbegin(); it != FBars.rend(); ++it) FManager.Bars().Delete((*it)->Index());
    // The tab bar looks through the tabs left at each tab removed: the sheets go with the whole
    // MenuPages, and an empty one in the same colours takes its place once the bars are drawn.
    FMenuPages = NewMenuPages(FManager.OwnerForm());
    if (old->testAttribute(Qt::WA_SetPalette)) FMenuPages->setPalette(old->palette());
    FMenuPages->setAutoFillBackground(old->autoFillBackground());
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) delete *it;
  }
  FContainer->SetControl(FMenuPages);
  delete old;
  FBars.clear();
  FItems.clear();
  FAll = nullptr;
}

void TTagPalette::SetCommandsEnabled(bool enabled) {
  for (TbxBarItem* item : FItems) item->SetEnabled(enabled);
}

void TTagPalette::TagButtonClick(int commandId) {
  if (!FAll || commandId <= 0 || commandId > FAll->Count()) return;
  FRun(commandId);
}

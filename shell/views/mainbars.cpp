/*
 * Builds the window's command bars from the design, loads and saves the user's layout in the
 * registry, and fills the lists and menus whose entries are known only at run time. Create has to
 * run before the lookups, the filling and the saving, since these go through the manager it makes
 * and find items there by name. Destroy takes the toolbar window host away before the manager the
 * host refers to. Run-with buttons belong to the window and are tracked by guarded pointers, so a
 * rebuild can delete them and later code can skip those that have gone.
 */
#include "shell/views/mainbars.h"

#include <QMainWindow>
#include <QRegularExpression>

#include "bars/controls/framework.h"
#include "bars/dock/edgedocks.h"
#include "bars/hints/popupmenulinks.h"
#include "bars/items/button.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/persist/barlayout.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/startup.h"
#include "platform/settings/registry.h"
#include "platform/settings/registrybatch.h"
#include "platform/windows/alignlayout.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commandicons.h"
#include "shell/commands/commandlayout.h"
#include "shell/guard.h"
#include "shellapi/runwith.h"

namespace {

// Loading and saving share this path; if they differed, a saved layout would not be found at the
// next start.
constexpr const char* kBarLayoutKey = "\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos";
// The layout an earlier version stored: read no more, deleted at the next save.
constexpr const char* kOldLayoutValue = "Layout";

}  // namespace

// The extension items are made after the framework and, as members are destroyed in reverse order,
// go before it.
TMainBars::TMainBars()
    : framework_(std::make_unique<TbxBarFramework>()),
      extItems_(std::make_unique<TbxBarExtItems>()) {}

// Defined here because the unique_ptr members need their complete types, which the header only
// forward-declares.
TMainBars::~TMainBars() = default;

void TMainBars::Create(QMainWindow& window, QWidget* client, const std::function<void()>& damaged) {
  // Set before the manager is made, because the design callback compares the manager's owner with
  // it.
  window_ = &window;
  TbxBarSubMenuControl::InstallMaker();
  auto* area = new QWidget(&window);
  area->setObjectName("ClientArea");
  auto* layout = new TAlignLayout(area);
  // The docks and the window host come first, so that the design's bars take their rows as
  // they load; a reset's copy of the design has neither.
  manager_ = TbxBarManager::CreateFromDesign(&window, [this, layout](TbxBarManager& manager) {
    if (manager.OwnerForm() == window_) {
      CreateEdgeDocks(manager, *layout);
      // The host's callback keeps a reference to the manager, so the host must not outlive it.
      windows_ = std::make_unique<TToolbarWindowHost>(
          manager,
          [&manager](TbxBarDockingStyle style) { return manager.Docks().EdgeDock(style); });
    }
    BuildCommandDesign(manager);
  });
  manager_->setObjectName("BarManager");
  layout->AddWidget(client, TAlign::Client);
  window.setCentralWidget(area);
  try {
    TRegistry reg(RegRoot::CurrentUser);
    // With the key or its bar count absent, as on a first start, the flag is false and the bars
    // stay as designed.
    layoutStored_ = reg.OpenKeyReadOnly(kBarLayoutKey) && reg.ValueExists("BarCount");
    restoredBars_ = LoadFromRegistry(*manager_, kBarLayoutKey);
  } catch (const ERegistryError&) {
    damaged();
    // The bars as the design has them: the values read before the damage are undone.
    manager_->Options.UseFullReset = true;
    for (int i = 0; i < manager_->Bars().Count(); ++i) {
      TbxBar* bar = manager_->Bars().Items(i);
      bar->Reset();
      // The main menu is shown even when empty; another bar is shown only if the reset left it
      // with links.
      bar->SetVisible(bar->IsMainMenu() || bar->ItemLinks().Count() > 0);
    }
    manager_->Options.UseFullReset = false;
  }
}

// The host goes first because its dock callback still refers to the manager. No lookup may follow
// until Create has run again.
void TMainBars::Destroy() {
  windows_.reset();
  delete manager_;
  manager_ = nullptr;
}

// The layout's many values go to the store file in one save.
void TMainBars::SaveLayout() {
  TRegistryBatch batch(RegRoot::CurrentUser);
  SaveToRegistry(*manager_, kBarLayoutKey);
  TRegistry reg(RegRoot::CurrentUser);
  if (reg.OpenKey(kBarLayoutKey, false) && reg.ValueExists(kOldLayoutValue))
    reg.DeleteValue(kOldLayoutValue);
  // Committed after both the write and the deletion, so that they belong to the same save.
  batch.Commit();
}

TbxBar* TMainBars::Bar(const std::string& name) const { return manager_->BarByName(name); }

// A name that matches a path in the menu table is replaced by that entry's id; another, such as
// "ProjPopAddSM", is taken as the id itself. An item that is not a sub-menu gives null.
TCustombxBarSubItem* TMainBars::MenuOf(const std::string& name) const {
  std::string id = name;
  for (const TMenuDef& def : MenuTable())
    if (def.Path == name) id = def.Id;
  return dynamic_cast<TCustombxBarSubItem*>(manager_->ItemByName(id));
}

// Gives null for an item of another kind. FillList uses the result unchecked, so its name must be
// a list's.
TbxBarListItem* TMainBars::ListOf(const std::string& name) const {
  return dynamic_cast<TbxBarListItem*>(manager_->ItemByName(name));
}

TbxBarPopupMenu* TMainBars::Popup(const char* name) const {
  return window_->findChild<TbxBarPopupMenu*>(name, Qt::FindDirectChildrenOnly);
}

TbxBarImageCombo* TMainBars::EditorModeBox() const {
  return dynamic_cast<TbxBarImageCombo*>(manager_->ItemByName(kEditorModeBox));
}

void TMainBars::ShowEditorMode(int item) {
  TbxBarImageCombo* box = EditorModeBox();
  // The handler is taken out while the index is set and put back afterwards.
  auto changed = std::move(box->OnChange);
  box->SetItemIndex(item);
  box->OnChange = std::move(changed);
}

void TMainBars::LinkPopupMenu(QWidget* control, TbxBarPopupMenu* menu,
                              const std::function<void()>& opening) {
  TbxBarPopupMenuLinks& links = manager_->PopupMenuLinks();
  TbxBarPopupMenuLink& link = links.Add();
  link.SetControl(control);
  link.SetPopupMenu(menu);
  link.ProcessChildren = false;
  link.OnAction = [opening](TbxBarPopupMenuLink&, int&, int&, bool, bool&) { opening(); };
  // The manager is the connection's context: once it is deleted the handler no longer runs, and so
  // never touches its link collection too late.
  QObject::connect(control, &QObject::destroyed, manager_, [&links] {
    // Runs backwards because a deletion shifts the later links down: after deleting link 2, the
    // old link 3 sits at 2 and has already been checked.
    for (int i = links.Count() - 1; i >= 0; --i)
      if (!links.Items(i).Control()) links.Delete(i);
  });
}

void TMainBars::FillList(const std::string& listName, const std::vector<std::string>& shown,
                         std::function<void(int)> clicked) {
  TbxBarListItem* list = ListOf(listName);
  list->SetItems(shown);
  // The handler keeps the count, since the vector is only borrowed for this call.
  const int count = static_cast<int>(shown.size());
  list->OnClick = [clicked = std::move(clicked), count](TbxBarItem& item) {
    const int index = static_cast<TbxBarListItem&>(item).ItemIndex();
    // With three strings shown, only 0 to 2 get through; a negative index means no item is chosen.
    if (index < 0 || index >= count) return;
    const auto run = clicked;  // a click that refills the list replaces this handler
    run(index);
  };
}

void TMainBars::RebuildRunWithMenus(const std::function<void(bool, int)>& clicked) {
  struct List {
    const char* menu;
    const char* bar;
    const char* name;
    const std::vector<TRunWithEntry>* rows;
    bool browser;
    int picture;
  };
  for (const List& list : {List{"Tools/&Browse with", "Browse Bar", "BrowserItem",
                                &RunWithHooks().Browsers, true, kBrowserPicture},
                           List{"Tools/&Run with", "Run Bar", "RunItem", &RunWithHooks().Apps,
                                false, kProgramPicture}}) {
    TCustombxBarSubItem* menu = MenuOf(list.menu);
    // Only the name followed by digits matches, such as "BrowserItem0", so other buttons of the
    // window survive.
    for (QObject* old : window_->findChildren<TbxBarButton*>(
             QRegularExpression(QStringLiteral("^%1\\d+$").arg(list.name)),
             Qt::FindDirectChildrenOnly))
      delete old;
    // Deleted buttons have turned their guarded pointers null. Buttons of the other list are still
    // alive and keep their entries.
    std::erase(runWithItems_, nullptr);
    for (size_t i = 0; i < list.rows->size(); ++i) {
      const TRunWithEntry& row = (*list.rows)[i];
      auto* item = new TbxBarButton(window_);
      item->setObjectName(QString::fromLatin1(list.name) + QString::number(i));
      item->SetCaption(row.Title);
      item->SetHint(row.Title);
      item->SetImageIndex(list.picture);
      item->SetCategory(menu->Category());
      // The third browser gets 103 and the second program 202. The browser flag is passed beside
      // the tag, so the two lists stay distinct even if their numbers met.
      const int tag = static_cast<int>(i) + (list.browser ? 101 : 201);
      item->Tag = tag;
      // Alt+2 for the first browser up to Alt+9.
      if (list.browser && i < 8) item->SetShortCut(scAlt | static_cast<TShortCut>('2' + i));
      // Copied because the list entry is a temporary of this loop, gone by the time of a click.
      const bool browser = list.browser;
      item->OnClick = [clicked, browser, tag](TbxBarItem&) {
        RunGuarded([&] { clicked(browser, tag); });
      };
      // The same button is linked into the menu and the bar, so enabling it once affects both
      // places.
      menu->ItemLinks().AddItem(item);
      Bar(list.bar)->ItemLinks().AddItem(item);
      runWithItems_.emplace_back(item);
    }
    menu->SetEnabled(!list.rows->empty());
  }
}

void TMainBars::SetRunWithEnabled(bool enabled) {
  // A button deleted since the last rebuild reads as null and is passed over.
  for (const QPointer<TbxBarButton>& item : runWithItems_)
    if (item) item->SetEnabled(enabled);
}

void TMainBars::PopupBrowseWith(const QPoint& at) {
  // Made at first use and kept. It links the sub-menu itself, not its entries, so a rebuilt
  // browser list appears here without further work.
  if (!browsePopup_) {
    browsePopup_ = new TbxBarPopupMenu(window_, manager_);
    browsePopup_->ItemLinks().AddItem(MenuOf("Tools/&Browse with"));
  }
  browsePopup_->Popup(at);
}

// The main window's bars: the manager built from the command design with its edge docks around
// the client area, and the user's stored bar layout, read at creation and written at close.
#include <QVBoxLayout>

#include "bars/dock/edgedocks.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/persist/barlayout.h"
#include "bars/window/toolbarwindowhost.h"
#include "platform/alignlayout.h"
#include "platform/registry.h"
#include "platform/registrybatch.h"
#include "platform/wintext.h"
#include "project/settings/currentuser.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commanditems.h"
#include "shell/mainform.h"
#include "shell/views/bartoggles.h"

namespace {

constexpr const char* kBarLayoutKey = "\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos";
// The layout an earlier version stored: read no more, deleted at the next save.
constexpr const char* kOldLayoutValue = "Layout";

}  // namespace

void TMainForm::CreateBars(QWidget* client) {
  TbxBarSubMenuControl::InstallMaker();
  auto* area = new QWidget(this);
  area->setObjectName("ClientArea");
  auto* layout = new TAlignLayout(area);
  // The docks and the window host come first, so that the design's bars take their rows as
  // they load; a reset's copy of the design has neither.
  FBarManager = TbxBarManager::CreateFromDesign(this, [this, layout](TbxBarManager& manager) {
    if (manager.OwnerForm() == this) {
      CreateEdgeDocks(manager, *layout);
      FBarWindows = std::make_unique<TToolbarWindowHost>(
          manager,
          [&manager](TbxBarDockingStyle style) { return manager.Docks().EdgeDock(style); });
    }
    BuildCommandDesign(manager);
  });
  FBarManager->setObjectName("BarManager");
  layout->AddWidget(client, TAlign::Client);
  setCentralWidget(area);
  LoadBarLayout();
}

void TMainForm::LoadBarLayout() {
  try {
    TRegistry reg(RegRoot::CurrentUser);
    FBarLayoutStored = reg.OpenKeyReadOnly(kBarLayoutKey) && reg.ValueExists("BarCount");
    LoadFromRegistry(*FBarManager, kBarLayoutKey);
  } catch (const ERegistryError&) {
    AddMessage("Сохраненное расположение панелей повреждено: восстановлено исходное."_w, "", 0, 0,
               -1, -1);
    // The bars as the design has them: the values read before the damage are undone.
    FBarManager->Options.UseFullReset = true;
    for (int i = 0; i < FBarManager->Bars().Count(); ++i) {
      TbxBar* bar = FBarManager->Bars().Items(i);
      bar->Reset();
      bar->SetVisible(bar->IsMainMenu() || bar->ItemLinks().Count() > 0);
    }
    FBarManager->Options.UseFullReset = false;
  }
}

// Without a stored layout the bars without buttons stay hidden, whatever the profile says.
void TMainForm::HideEmptyBarsAtFirstStart() {
  if (FBarLayoutStored) return;
  for (const TBarToggle& toggle : BarToggles())
    if (Bar(toggle.Bar)->ItemLinks().Count() == 0)
      FCurrentUser->MainWindowOpt.*toggle.Value = false;
}

// The layout's many values go to the store file in one save.
void TMainForm::SaveBarLayout() {
  TRegistryBatch batch(RegRoot::CurrentUser);
  SaveToRegistry(*FBarManager, kBarLayoutKey);
  TRegistry reg(RegRoot::CurrentUser);
  if (reg.OpenKey(kBarLayoutKey, false) && reg.ValueExists(kOldLayoutValue))
    reg.DeleteValue(kOldLayoutValue);
  batch.Commit();
}

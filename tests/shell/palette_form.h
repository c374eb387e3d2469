#pragma once
// A form as the main window holds the tag palette: a bar manager with its edge docks and toolbar
// windows, the "Tags Palette" bar docked at the top on a whole row, and the "&Tags" sub item.
#include <QWidget>
#include <memory>

#include "bars/controls/framework.h"
#include "bars/dock/edgedocks.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/items/startup.h"
#include "platform/windows/alignlayout.h"

namespace shelltest {

struct PaletteForm {
  TbxBarFramework framework;
  TbxBarExtItems extendedItems;
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarManager* manager = new TbxBarManager(form.get());
  std::unique_ptr<TToolbarWindowHost> host;
  TbxBar* holder = manager->Bars().Add();
  TbxBarSubItem* tags = new TbxBarSubItem(form.get());

  PaletteForm() {
    auto* layout = new TAlignLayout(form.get());
    CreateEdgeDocks(*manager, *layout);
    host = std::make_unique<TToolbarWindowHost>(
        *manager, [this](TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); });
    form->resize(640, 200);
    holder->SetName("Tags Bar");
    holder->SetCaption("Tags Palette");
    holder->SetWholeRow(true);
    holder->SetDockingStyle(dsTop);
    holder->SetVisible(true);
    tags->SetCaption("&Tags");
  }
  // The host lets go of the bar windows while the manager is there.
  ~PaletteForm() {
    host.reset();
    form.reset();
  }
};

}  // namespace shelltest

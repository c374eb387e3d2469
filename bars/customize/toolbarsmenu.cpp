// The manager's toolbars menu and its customize command.
#include <QWidget>

#include "bars/customize/customizingservice.h"
#include "bars/customize/internalitem.h"
#include "bars/items/button.h"
#include "bars/items/menuletters.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"

namespace {

// Shares the Tag field with the toolbar entries, which carry their bar's index; the two stay apart
// while indexes are below this value.
constexpr int kCustomizeTag = 1000;

}  // namespace

void TbxBarManager::FillToolbarsMenu(TbxBarItemLinks& links) {
  for (int i = 0; i < bars_.Count(); ++i) {
    TbxBar& bar = *bars_.Items(i);
    if (!bar.CanClose() || bar.Hidden) continue;
    auto* button = NewInternalItem<TbxBarButton>(*this);
    button->SetCaption(bar.Caption());
    // ToolbarsMenuClick finds the bar by this index, so the bars must keep their order while the
    // menu is in use.
    button->Tag = i;
    button->SetButtonStyle(bsChecked);
    button->SetDown(bar.Visible());
    button->OnClick = [this](TbxBarItem& sender) { ToolbarsMenuClick(sender); };
    links.AddItem(button);
  }
  AddCustomizeCommand(links, true);
  GiveLetters(links);  // bar captions carry no letter
  // Called last: the handler gets the finished menu and can change it, and entries it adds have
  // not been through GiveLetters.
  if (Events.OnShowToolbarsPopup) Events.OnShowToolbarsPopup(*this, links);
}

void TbxBarManager::AddCustomizeCommand(TbxBarItemLinks& links, bool beginGroup,
                                        const std::function<TbxBarItem*(QObject*)>& makeItem) {
  // Adds nothing then, so a toolbars menu may end up empty; ShowToolbarsPopup checks for that.
  if (!Options.CanCustomize) return;
  TbxBarItem* item = makeItem ? makeItem(ownerForm_) : new TbxBarButton(ownerForm_);
  AddInternalItem(item);
  item->SetCaption(BarString(TBarString::CustomizeCommand));
  // Disabled while a customizing form already exists.
  item->SetEnabled(!GetCustomizingForm());
  item->Tag = kCustomizeTag;
  item->OnClick = [this](TbxBarItem& sender) { ToolbarsMenuClick(sender); };
  links.AddItem(item)->SetBeginGroup(beginGroup);
}

void TbxBarManager::ToolbarsMenuClick(TbxBarItem& sender) {
  // Tested before the tag is taken as a bar index.
  if (sender.Tag == kCustomizeTag) {
    SetCustomizing(true);
    return;
  }
  if (TbxBar* bar = bars_.Items(sender.Tag)) bar->SetVisible(!bar->Visible());
}

// The manager's toolbars menu and its customize command.
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "bars/customize/customizingservice.h"
#include "bars/customize/internalitem.h"
#include "bars/items/button.h"
#include "bars/items/itemnames.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "platform/wintext.h"

namespace {

constexpr int kCustomizeTag = 1000;

// Bar captions carry no letter: each entry gets the first of its letters that no entry of the
// menu has, the customize command's kept.
void GiveLetters(const std::vector<TbxBarItem*>& entries, const TbxBarItemLinks& links) {
  std::set<char> taken;
  for (int i = 0; i < links.Count(); ++i)
    if (const char letter = AcceleratorChar(links.Items(i)->Caption()))
      taken.insert(wintext::Lower(letter));
  for (TbxBarItem* entry : entries) {
    std::string caption = entry->Caption();
    if (AcceleratorChar(caption)) continue;
    for (size_t i = 0; i < caption.size(); ++i)
      if (wintext::IsAlphaNumeric(caption[i]) && taken.insert(wintext::Lower(caption[i])).second) {
        entry->SetCaption(caption.insert(i, 1, '&'));
        break;
      }
  }
}

}  // namespace

void TbxBarManager::FillToolbarsMenu(TbxBarItemLinks& links) {
  std::vector<TbxBarItem*> entries;
  for (int i = 0; i < bars_.Count(); ++i) {
    TbxBar& bar = *bars_.Items(i);
    if (!bar.CanClose() || bar.Hidden) continue;
    auto* button = NewInternalItem<TbxBarButton>(*this);
    entries.push_back(button);
    button->SetCaption(bar.Caption());
    button->Tag = i;
    button->SetButtonStyle(bsChecked);
    button->SetDown(bar.Visible());
    button->OnClick = [this](TbxBarItem& sender) { ToolbarsMenuClick(sender); };
    links.AddItem(button);
  }
  AddCustomizeCommand(links, true);
  GiveLetters(entries, links);
  if (Events.OnShowToolbarsPopup) Events.OnShowToolbarsPopup(*this, links);
}

void TbxBarManager::AddCustomizeCommand(TbxBarItemLinks& links, bool beginGroup,
                                        const std::function<TbxBarItem*(QObject*)>& makeItem) {
  if (!Options.CanCustomize) return;
  TbxBarItem* item = makeItem ? makeItem(ownerForm_) : new TbxBarButton(ownerForm_);
  AddInternalItem(item);
  item->SetCaption(BarString(TBarString::CustomizeCommand));
  item->SetEnabled(!GetCustomizingForm());
  item->Tag = kCustomizeTag;
  item->OnClick = [this](TbxBarItem& sender) { ToolbarsMenuClick(sender); };
  links.AddItem(item)->SetBeginGroup(beginGroup);
}

void TbxBarManager::ToolbarsMenuClick(TbxBarItem& sender) {
  if (sender.Tag == kCustomizeTag) {
    SetCustomizing(true);
    return;
  }
  if (TbxBar* bar = bars_.Items(sender.Tag)) bar->SetVisible(!bar->Visible());
}

/*
 * Builds the menu that edits one link while customizing and carries out what the user picks. The
 * constructor fills it with internal items whose tags select both their text and their action.
 * Clicks arrive in Command and typed names in Rename, and both work on the link the popup was made
 * for. That link can go while the popup is open, so it is checked before use.
 */
#include "bars/customize/customizingpopup.h"

#include <QCoreApplication>
#include <QPointer>
#include <array>

#include "bars/customize/internalitem.h"
#include "bars/customize/relayout.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "bars/window/barcontrol.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

namespace {

// The popup last shown by ShowFor. The destructor clears it only if it still names the dying
// popup, so an older one going late does not hide a newer one.
TbxBarCustomizingPopup* active = nullptr;

constexpr int kPaintStyleGroup = -1000;

struct TEntryText {
  TBarString caption;
  bool beginsGroup;
};

// Indexed by the entry's tag, so the order here must match TEntry. A new entry needs its place in
// both.
constexpr std::array<TEntryText, 8> kEntries{{{TBarString::ResetLink, true},
                                              {TBarString::DeleteLink, false},
                                              {TBarString::NameLabel, true},
                                              {TBarString::DefaultStyle, true},
                                              {TBarString::TextOnlyAlways, false},
                                              {TBarString::TextOnlyInMenus, false},
                                              {TBarString::ImageAndText, false},
                                              {TBarString::BeginGroup, true}}};

// Indexed by tag minus ceDefaultStyle, so the order must follow the style entries above.
constexpr std::array<TbxBarPaintStyle, 4> kPaintStyles{psStandard, psCaption, psCaptionInMenu,
                                                       psCaptionGlyph};

bool IsPaintStyleEntry(int tag) {
  return tag >= TbxBarCustomizingPopup::ceDefaultStyle &&
         tag <= TbxBarCustomizingPopup::ceImageAndText;
}

}  // namespace

TbxBarCustomizingPopup::TbxBarCustomizingPopup(TbxBarManager& manager, TbxBarItemLink* link,
                                               TbxBarItemLinks& links)
    : TbxOwnedLinksMenu(manager), targetLink_(link), targetLinks_(links) {
  // Runs before AddEntries, so this popup's own new items are not yet there to be collected.
  FreeUnusedInternalItems();
  if (targetLink_) AddEntries();
  // The handler gets the finished links and can still change them before the menu shows; it is
  // called without a target link too.
  if (manager.Events.OnShowCustomizingPopup)
    manager.Events.OnShowCustomizingPopup(manager, Links());
}

TbxBarCustomizingPopup::~TbxBarCustomizingPopup() {
  if (active == this) active = nullptr;
}

TbxBarCustomizingPopup* TbxBarCustomizingPopup::Active() { return active; }

TbxBarCustomizingPopup* TbxBarCustomizingPopup::ShowFor(TbxBarManager& manager,
                                                        TbxBarItemLink& link, QPoint point) {
  auto* popup = new TbxBarCustomizingPopup(manager, &link, link.GetLinks());
  // Set before showing, so Active already answers while the popup opens.
  active = popup;
  popup->ShowAt(point, false);
  return popup;
}

// Gives the first item with the tag, or nullptr when none has it.
TbxBarItem* TbxBarCustomizingPopup::Entry(TEntry tag) const {
  for (int i = 0; i < Links().Count(); ++i)
    if (TbxBarItem* item = Links().Items(i)->Item(); item && item->Tag == tag) return item;
  return nullptr;
}

void TbxBarCustomizingPopup::AddEntries() {
  TbxBarManager& manager = BarManager();
  TbxBarItem* target = targetLink_->Item();
  auto* button = dynamic_cast<TbxBarButton*>(target);
  // Paint styles apply to plain buttons only. For other targets the style entries are disabled and
  // the default one is shown as chosen.
  const bool stylesEnabled = button && !target->IsSubItem();
  for (int tag = 0; tag < static_cast<int>(kEntries.size()); ++tag) {
    TbxBarItem* entry = nullptr;
    if (tag == ceName) {
      auto* edit = NewInternalItem<TbxBarEdit>(manager);
      // The text goes in before OnChange is connected, so filling the box does not count as
      // renaming.
      edit->SetText(targetLink_->Caption());
      edit->OnChange = [this](TbxBarItem& sender) { Rename(sender); };
      entry = edit;
    } else {
      auto* item = NewInternalItem<TbxBarButton>(manager);
      if (tag >= ceDefaultStyle) item->SetButtonStyle(bsChecked);
      if (IsPaintStyleEntry(tag)) {
        item->SetGroupIndex(kPaintStyleGroup);
        item->SetEnabled(stylesEnabled);
        const TbxBarPaintStyle style = stylesEnabled ? targetLink_->PaintStyle() : psStandard;
        // The third style entry, at offset 2, is down when the link's style is psCaptionInMenu.
        item->SetDown(kPaintStyles[tag - ceDefaultStyle] == style);
      }
      if (tag == ceBeginGroup) {
        // The first link has nothing before it to be separated from.
        item->SetEnabled(targetLink_->Index() > 0);
        item->SetDown(targetLink_->BeginGroup());
      }
      item->OnClick = [this](TbxBarItem& sender) { Command(sender); };
      entry = item;
    }
    entry->SetCaption(BarString(kEntries[tag].caption));
    entry->Tag = tag;
    Links().AddItem(entry)->SetBeginGroup(kEntries[tag].beginsGroup);
  }
}

void TbxBarCustomizingPopup::Command(TbxBarItem& entry) {
  TbxBarItemLink* link = targetLink_;
  // Looks the link up in its list before touching it, as it may have been removed since the popup
  // opened.
  if (!link || targetLinks_.IndexOf(link) < 0) return;
  switch (entry.Tag) {
    case ceReset:
      link->SetUserDefine(0);
      break;
    case ceDelete:
      // Cleared before the deletion, so that a later Command or Rename finds no link instead of a
      // deleted one.
      targetLink_ = nullptr;
      targetLinks_.Delete(targetLinks_.IndexOf(link));
      break;
    case ceBeginGroup:
      link->SetBeginGroup(!link->BeginGroup());
      break;
    default:
      // Style changes return without the relayout below; other tags do nothing here.
      if (IsPaintStyleEntry(entry.Tag))
        link->SetUserPaintStyle(kPaintStyles[entry.Tag - ceDefaultStyle]);
      return;
  }
  RelayoutBarWindow(dynamic_cast<TCustombxBarControl*>(targetLinks_.BarControl()));
}

void TbxBarCustomizingPopup::Rename(TbxBarItem& entry) {
  // The cast relies on AddEntries connecting Rename to the name box alone.
  const std::string text = static_cast<TbxBarEdit&>(entry).Text();
  if (text.empty()) {
    // Closing may destroy this popup, so nothing after it uses a member, and the message appears
    // with the menu already gone. An empty name never reaches the link.
    CloseAndFree();
    desktop::Get().Message(BarString(TBarString::BlankCommandName),
                           wintext::FromQt(QCoreApplication::applicationName()),
                           desktop::Icon::Error, desktop::mbOK, 0);
    return;
  }
  if (targetLink_) targetLink_->SetUserCaption(text);
}

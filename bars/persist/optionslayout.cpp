#include "bars/persist/optionslayout.h"

#include "bars/model/manager.h"
#include "bars/persist/layoutsection.h"

namespace {

// An option stored as a number: a missing or damaged one stays as it is.
void LoadBool(const TbxLayoutSection& section, const char* name, bool& option) {
  if (const std::optional<int> value = section.ReadNumber(name)) option = *value != 0;
}

}  // namespace

void SaveOptions(const TbxBarManager& manager, TbxLayoutSection& section) {
  if (manager.UsesRecentItems()) {
    section.WriteBool("MenusShowRecentItemsFirst", manager.MenusShowRecentItemsFirst);
    section.WriteBool("ShowFullMenusAfterDelay", manager.ShowFullMenusAfterDelay);
  }
  section.WriteBool("LargeIcons", manager.LargeIcons());
  section.WriteInteger("MenuAnimations", manager.MenuAnimations);
  section.WriteBool("ShowHint", manager.ShowHint);
  section.WriteBool("ShowShortCutInHint", manager.ShowShortCutInHint);
}

void LoadOptions(TbxBarManager& manager, const TbxLayoutSection& section) {
  if (manager.UsesRecentItems()) {
    LoadBool(section, "MenusShowRecentItemsFirst", manager.MenusShowRecentItemsFirst);
    LoadBool(section, "ShowFullMenusAfterDelay", manager.ShowFullMenusAfterDelay);
  }
  bool largeIcons = manager.LargeIcons();
  LoadBool(section, "LargeIcons", largeIcons);
  manager.SetLargeIcons(largeIcons);
  if (const std::optional<int> value = section.ReadNumber("MenuAnimations");
      value && *value >= maNone && *value <= maFade)
    manager.MenuAnimations = static_cast<TbxBarMenuAnimations>(*value);
  LoadBool(section, "ShowHint", manager.ShowHint);
  LoadBool(section, "ShowShortCutInHint", manager.ShowShortCutInHint);
}

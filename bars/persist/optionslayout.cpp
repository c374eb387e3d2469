/*
 * Copies the user options between the manager and the main section under the same value names.
 * Loading goes through ReadNumber, which answers none instead of throwing, so one bad option does
 * not stop those after it.
 */
#include "bars/persist/optionslayout.h"

#include "bars/model/manager.h"
#include "bars/persist/layoutsection.h"

namespace {

// An option stored as a number: a missing or damaged one stays as it is.
void LoadBool(const TbxLayoutSection& section, const char* name, bool& option) {
  // Zero is false and every other number true.
  if (const std::optional<int> value = section.ReadNumber(name)) option = *value != 0;
}

}  // namespace

void SaveOptions(const TbxBarManager& manager, TbxLayoutSection& section) {
  // When the style has no recent items, these two values are neither written here nor read in
  // LoadOptions.
  if (manager.Look().UsesRecentItems()) {
    section.WriteBool("MenusShowRecentItemsFirst", manager.Options.MenusShowRecentItemsFirst);
    section.WriteBool("ShowFullMenusAfterDelay", manager.Options.ShowFullMenusAfterDelay);
  }
  section.WriteBool("LargeIcons", manager.Images().LargeIcons());
  section.WriteInteger("MenuAnimations", manager.Options.MenuAnimations);
  section.WriteBool("ShowHint", manager.Options.ShowHint);
  section.WriteBool("ShowShortCutInHint", manager.Options.ShowShortCutInHint);
}

void LoadOptions(TbxBarManager& manager, const TbxLayoutSection& section) {
  if (manager.Look().UsesRecentItems()) {
    LoadBool(section, "MenusShowRecentItemsFirst", manager.Options.MenusShowRecentItemsFirst);
    LoadBool(section, "ShowFullMenusAfterDelay", manager.Options.ShowFullMenusAfterDelay);
  }
  // The setter needs a value in any case, so the current one is the starting point and is set
  // again when nothing usable is stored.
  bool largeIcons = manager.Images().LargeIcons();
  LoadBool(section, "LargeIcons", largeIcons);
  manager.Images().SetLargeIcons(largeIcons);
  // The range is checked before the cast, so an ordinal outside maNone to maFade never becomes an
  // enum value.
  if (const std::optional<int> value = section.ReadNumber("MenuAnimations");
      value && *value >= maNone && *value <= maFade)
    manager.Options.MenuAnimations = static_cast<TbxBarMenuAnimations>(*value);
  LoadBool(section, "ShowHint", manager.Options.ShowHint);
  LoadBool(section, "ShowShortCutInHint", manager.Options.ShowShortCutInHint);
}

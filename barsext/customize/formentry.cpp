/*
 * Answers the painters' questions about an item by testing its dynamic type and reading its
 * properties. Nothing is stored or changed here. Entries that expand as a group are told apart
 * from those that open a menu.
 */
#include "barsext/customize/formentry.h"

#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/itemnames.h"
#include "bars/items/listitem.h"
#include "bars/model/manager.h"

namespace {

const TCustombxBarContainerItem* AsContainer(const TbxBarItem& item) {
  return dynamic_cast<const TCustombxBarContainerItem*>(&item);
}

}  // namespace

std::string FormEntryCaption(const TbxBarItem& item) {
  std::string caption = RemoveAmpersands(item.Caption());
  const TCustombxBarContainerItem* container = AsContainer(item);
  // A group captioned "&Files" is shown as "(Files)".
  return container && container->ExpandsAsGroup() ? "(" + caption + ")" : caption;
}

QImage FormEntryGlyph(const TbxBarItem& item) {
  if (!item.Glyph().isNull()) return item.Glyph();
  const TbxBarManager* manager = item.BarManager();
  const TImageList* images = manager ? manager->Images().Images() : nullptr;
  // An item without a manager, a manager without images and an index outside the list all end in a
  // null image.
  if (!images || !images->IsValidIndex(item.ImageIndex())) return {};
  return images->Bitmap(item.ImageIndex(), manager->Images().ImageListBkColor());
}

bool IsDropDownEntry(const TbxBarItem& item) {
  const auto* button = dynamic_cast<const TbxBarButton*>(&item);
  return button && button->ButtonStyle() == bsDropDown;
}

bool HasSubMenuArrow(const TbxBarItem& item) {
  if (!dynamic_cast<const TCustombxBarSubItem*>(&item)) return false;
  const TCustombxBarContainerItem* container = AsContainer(item);
  // Sub items that are not containers keep the arrow; a container loses it when it expands as a
  // group, as no menu opens then.
  return !container || !container->ExpandsAsGroup();
}

bool IsEditEntry(const TbxBarItem& item) { return dynamic_cast<const TbxBarEdit*>(&item); }

bool IsComboEntry(const TbxBarItem& item) { return dynamic_cast<const TCustombxBarCombo*>(&item); }

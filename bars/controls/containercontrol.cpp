/*
 * Shows a container item as a sub item and fills its menu window from the item's own links. In a
 * menu, painting stops at the glyph box.
 */
#include "bars/controls/containercontrol.h"

#include "bars/items/listitem.h"
#include "bars/model/link.h"

TCustombxBarContainerItem& TbxBarContainerItemControl::Container() const {
  return static_cast<TCustombxBarContainerItem&>(*Item());
}

const std::string& TbxBarContainerItemControl::GetCaption() const {
  const std::string& caption = TbxBarSubItemControl::GetCaption();
  if (!Parent().IsMenu() || !Container().ExpandsAsGroup()) return caption;
  // Kept in a member because a reference is returned; a local string would be gone by then. The
  // next call overwrites it.
  groupCaption_ = "(" + caption + ")";
  return groupCaption_;
}

void TbxBarContainerItemControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  if (type != ptMenu) {
    TbxBarSubItemControl::Paint(dc, rect, type);
    return;
  }
  if (!rect.IsEmpty()) DrawGlyphBox(dc, rect, IsHighlighted(), false, false);
}

// The window shows the container's own links, filled by the item for this placement.
TbxSubMenuWindow* TbxBarContainerItemControl::CreateSubMenuControl() {
  if (IsCustomizing()) return nullptr;
  TbxBarItemLinks& links = Container().ItemLinks();
  TbxSubMenuWindow* window = links.CreateBarControl();
  // Filled only once a window exists, so a failed creation leaves the links untouched.
  if (window) Container().AddItemLinks(links, 0, Link(), true);
  return window;
}

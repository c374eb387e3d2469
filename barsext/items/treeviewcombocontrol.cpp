/*
 * Sizes and paints the value of a tree-view combo, adding the node's image when ShowsImages()
 * allows it and otherwise leaving the work to the base class.
 */
#include "barsext/items/treeviewcombocontrol.h"

#include <QIcon>
#include <algorithm>

#include "bars/controls/itemcontrolparent.h"
#include "barsext/items/treeviewcombo.h"
#include "look/drawtextflags.h"

TbxBarTreeViewCombo& TbxBarTreeViewComboControl::TreeCombo() const {
  return static_cast<TbxBarTreeViewCombo&>(*Item());
}

// The flag is tested first because HasImages may walk the whole tree, and this runs for each
// height query and each painting of the value.
bool TbxBarTreeViewComboControl::ShowsImages() const {
  return TreeCombo().ShowImageInEdit && TreeCombo().Tree().HasImages();
}

int TbxBarTreeViewComboControl::GetHeight() const {
  const int height = TCustombxBarComboControl::GetHeight();
  if (Parent().IsRotated() || !ShowsImages()) return height;
  // Images 16 high need 22 pixels: a base height of 20 grows to 22, one of 24 stays.
  return std::max(height, TreeCombo().Tree().ImageSize().height() + 6);
}

std::string TbxBarTreeViewComboControl::ValueText() const {
  return Focused() ? GetEditText() : WindowItem().Text();
}

void TbxBarTreeViewComboControl::DrawValue(TDC& dc, const TRect& rect) const {
  if (!ShowsImages()) {
    TCustombxBarComboControl::DrawValue(dc, rect);
    return;
  }
  const TbxBarTreeView& tree = TreeCombo().Tree();
  QTreeWidgetItem* node = Focused() && tree.isVisible() ? tree.currentItem() : nullptr;
  if (!node) node = TreeCombo().SelectedNode();
  const TbxCaptionColors colors = GetPainter().GetEditColors(*this);
  dc.FillRect(rect, colors.Shadow);
  const QSize size = tree.ImageSize();
  const int left = rect.Left + 1;
  if (node && !node->icon(0).isNull())
    dc.DrawImage(left, rect.Top + (rect.Height() - size.height()) / 2,
                 node->icon(0).pixmap(size).toImage());
  // The image's space is kept even for a node without one, so texts line up: with rect.Left 0 and
  // images 16 wide, the text starts at 22.
  TRect text{left + size.width() + 3 + 2, rect.Top, rect.Right - 2, rect.Bottom};
  dc.DrawText(ValueText(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, colors.Text);
}

#pragma once
// A concrete bar window for the base window's tests: a single row of its visible links, each
// link as wide as given, laid out left to right from the client origin.
#include <vector>

#include "bars/link.h"
#include "bars/links.h"
#include "bars/window/barcontrol.h"

namespace barstest {

class RowBarWindow : public TCustombxBarControl {
 public:
  RowBarWindow(TbxBarManager& manager, QWidget* parent) : TCustombxBarControl(manager, parent) {}

  // Lays the shown links out in one row, `width` pixels each and `height` high.
  void LayOut(int width = 23, int height = 22) {
    ClearLinkRects();
    if (!ItemLinks()) return;
    for (int i = 0; i < ItemLinks()->VisibleItemCount(); ++i)
      SetLinkRect(ItemLinks()->VisibleItems(i), {i * width, 0, (i + 1) * width, height});
    resize(ItemLinks()->VisibleItemCount() * width, height);
  }

  int GetSeparatorSize() const override { return 6; }
  void UpdateFont() override {}
  void SetMarkState(int value) override { SetMarkStateValue(value); }
};

}  // namespace barstest

#include "bars/shadow/barshadow.h"

#include "platform/windowcaps.h"

TbxBarShadow::TbxBarShadow(QWidget& owner) : owner_(owner) {}

TbxBarShadow::~TbxBarShadow() = default;

void TbxBarShadow::SetRects(TRect itemRect, TRect windowRect) {
  itemRect_ = itemRect;
  windowRect_ = windowRect;
  Refresh();
}

void TbxBarShadow::Refresh() {
  windows_.clear();
  transparent_ = windowcaps::PerPixelAlpha();
  layout_ = LayoutShadowParts(itemRect_, windowRect_, ShadowSize());
  if (visible_) CreateWindows();
}

void TbxBarShadow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible)
    CreateWindows();
  else
    windows_.clear();
}

void TbxBarShadow::CreateWindows() {
  for (const ShadowPart& part : layout_) {
    if (!CanPaintShadowPart(part, ShadowSize())) continue;
    windows_.push_back(std::make_unique<TbxShadowWindow>(owner_, part, ShadowSize(), transparent_));
    windows_.back()->ShowUnderBar();
  }
}

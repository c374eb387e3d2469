#include "bars/window/managerview.h"

#include <QWidget>

#include "bars/hints/barbackgrounds.h"
#include "bars/manager.h"
#include "bars/paint/painter.h"

namespace {
constexpr int kSmallImageSize = 16;
constexpr int kLargeImageSize = 32;
}  // namespace

int TbxManagerView::ButtonArrowWidth() const { return manager_.ButtonArrowWidth(); }

int TbxManagerView::LargeButtonArrowWidth() const { return manager_.LargeButtonArrowWidth(); }

bool TbxManagerView::UsesLargeIcons() const { return manager_.LargeIcons; }

bool TbxManagerView::ThemesAvailable() const { return manager_.ThemesAvailable(); }

int TbxManagerView::ImageSize() const { return kSmallImageSize; }

int TbxManagerView::ButtonWidth() const {
  return ButtonImageSize() + manager_.Painter().GetButtonWidthExtra();
}

int TbxManagerView::ButtonHeight() const {
  return ButtonImageSize() + manager_.Painter().GetButtonHeightExtra();
}

int TbxManagerView::ButtonImageSize() const {
  return UsesLargeIcons() ? kLargeImageSize : kSmallImageSize;
}

bool TbxManagerView::FormActive() const {
  const QWidget* form = manager_.OwnerForm();
  return form && form->isActiveWindow();
}

bool TbxManagerView::UsesSystemFont() const { return manager_.UseSystemFont(); }

QImage TbxManagerView::BarBackgroundPicture() const { return manager_.Backgrounds().Bar(); }

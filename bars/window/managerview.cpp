/*
 * Passes the painters' questions on to the manager at each call, so a changed look, icon size or
 * option holds from the next paint on. Only a reference is kept: the manager must outlive the
 * view.
 */
#include "bars/window/managerview.h"

#include <QWidget>

#include "bars/hints/barbackgrounds.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"

int TbxManagerView::ButtonArrowWidth() const { return manager_.ButtonArrowWidth(); }

int TbxManagerView::LargeButtonArrowWidth() const { return manager_.LargeButtonArrowWidth(); }

bool TbxManagerView::UsesLargeIcons() const { return manager_.Images().LargeIcons(); }

bool TbxManagerView::ThemesAvailable() const { return manager_.Look().ThemesAvailable(); }

bool TbxManagerView::MakesDisabledImagesFaded() const {
  return manager_.Images().MakeDisabledImagesFaded();
}

bool TbxManagerView::StretchesGlyphs() const { return manager_.Options.StretchGlyphs; }

int TbxManagerView::ImageSize() const { return 16; }

int TbxManagerView::ButtonWidth() const {
  // The glyph size follows the image settings and the extra the current painter: a glyph of 16 and
  // an extra of 7 make 23.
  return manager_.Images().GlyphSize() + manager_.Look().Painter().GetButtonWidthExtra();
}

int TbxManagerView::ButtonHeight() const {
  return manager_.Images().GlyphSize() + manager_.Look().Painter().GetButtonHeightExtra();
}

bool TbxManagerView::FormActive() const {
  const QWidget* form = manager_.OwnerForm();
  // Without an owner form the answer is false.
  return form && form->isActiveWindow();
}

bool TbxManagerView::UsesSystemFont() const { return manager_.Fonts().UseSystemFont(); }

bool TbxManagerView::FlatCloseButton() const { return manager_.FlatCloseButton(); }

QImage TbxManagerView::BarBackgroundPicture() const { return manager_.Backgrounds().Bar(); }

/*
 * Derives the bars' drawing font from a font set by hand or taken from the system. Both ways end
 * in FontChanged, which rebuilds barFont_ before it calls OnChanged.
 */
#include "bars/model/managerfonts.h"

#include <QFontInfo>

#include "platform/style/sysmetrics.h"

// useSystemFont_ starts false, so this call passes the equality check and loads the menu font.
TbxBarManagerFonts::TbxBarManagerFonts() { SetUseSystemFont(true); }

void TbxBarManagerFonts::SetFont(const QFont& value) {
  font_ = value;
  FontChanged(false);
}

void TbxBarManagerFonts::SetUseSystemFont(bool value) {
  if (value == useSystemFont_) return;
  useSystemFont_ = value;
  if (value) UpdateSystemFont();
}

void TbxBarManagerFonts::SetScaled(bool value) {
  if (value == scaled_) return;
  scaled_ = value;
  if (value && !useSystemFont_) UpdateSystemFont();
}

void TbxBarManagerFonts::UpdateSystemFont() {
  const QFont menu = sysmetrics::SystemFont(TSystemFont::Menu);
  if (useSystemFont_) {
    font_ = menu;
  } else if (scaled_) {
    // Only the size follows the system; the family and style set by hand stay.
    font_.setPixelSize(QFontInfo(menu).pixelSize());
  }
  FontChanged(true);
}

void TbxBarManagerFonts::FontChanged(bool bySystem) {
  if (!bySystem) {
    useSystemFont_ = false;
    if (scaled_)
      font_.setPixelSize(QFontInfo(sysmetrics::SystemFont(TSystemFont::Menu)).pixelSize());
  }
  barFont_ = font_;
  if (scaled_) {
    const int height = QFontInfo(sysmetrics::SystemFont(TSystemFont::IconTitle)).pixelSize();
    // Heights up to 10 pixels become 11: 9 gives 11, while 12 stays 12.
    barFont_.setPixelSize(height <= 10 ? 11 : height);
  }
  if (OnChanged) OnChanged();
}

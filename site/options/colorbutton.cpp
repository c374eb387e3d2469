/*
 * Keeps a colour value and paints the button with it; a click lets the user pick another, and only
 * such a pick calls OnChange.
 */
#include "site/options/colorbutton.h"

#include <QColor>
#include <QPalette>

#include "platform/desktop/desktop.h"
#include "platform/style/color.h"
#include "platform/text/wintext.h"

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Pick(); });
  SetColor(clNone);
}

void TColorButton::SetColor(TColor color) {
  color_ = color;
  if (color == clNone) {
    setText(wintext::ToQt("Нет"_w));
    setStyleSheet("");
    return;
  }
  // A system colour shows the colour it stands for now; the value stays the system colour.
  const QColor shown = ColorToQColor(color);
  setText(shown.name());
  setStyleSheet(QString("background-color: %1").arg(shown.name()));
}

void TColorButton::Pick() {
  // A value with a non-zero top byte is not a plain 0x00BBGGRR colour, so the dialog starts from
  // black (0) instead. A cancelled dialog leaves color_ as it was.
  unsigned int picked = (color_ & 0xFF000000u) != 0 ? 0 : color_;
  if (!desktop::Get().PickColor(picked)) return;
  SetColor(picked);
  if (OnChange) OnChange();
}

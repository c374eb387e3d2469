/*
 * Checks a value change against the thumb rectangle and end state that the last paint recorded,
 * and repaints only where they differ.
 */
#include "editor/control/scrollbar.h"

#include <QStyle>
#include <QStyleOptionSlider>

QRect TCodeEditScrollBar::ThumbRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void TCodeEditScrollBar::sliderChange(SliderChange change) {
  const bool transient = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
  // A null rectangle means no paint has recorded a thumb to compare with, so the base class
  // handles the change.
  if (change != SliderValueChange || transient || shownThumb_.isNull()) {
    QScrollBar::sliderChange(change);
    return;
  }
  if (AtEnd() != shownAtEnd_) {
    update();
    return;
  }
  const QRect thumb = ThumbRect();
  // Styles draw the thumb's edge and shadow a little outside its rectangle.
  if (thumb != shownThumb_) update(thumb.united(shownThumb_).adjusted(-3, -3, 3, 3));
}

void TCodeEditScrollBar::paintEvent(QPaintEvent* event) {
  shownThumb_ = ThumbRect();
  shownAtEnd_ = AtEnd();
  QScrollBar::paintEvent(event);
}

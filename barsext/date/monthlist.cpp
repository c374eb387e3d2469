/*
 * Shows seven consecutive months counted from a top date and tracks which one the pointer is on.
 * The owner feeds pointer positions to PointerMoved, which sets either the highlighted row or a
 * scroll level; the timer then moves the top date while the level is not 0. Painting and
 * ChosenMonth derive a row's month by the same shift from the top date, so the month read is the
 * one drawn.
 */
#include "barsext/date/monthlist.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "barsext/date/dates.h"
#include "look/dc.h"
#include "look/drawtextflags.h"
#include "platform/style/syscolors.h"

TAMonthListBox::TAMonthListBox(const QFont& font, int itemHeight, int width)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      topDate_(bxdate::NullDate),
      itemHeight_(itemHeight) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Mouse events pass through the window, so the highlight depends on the owner's calls to
  // PointerMoved.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFont(font);
  resize(2 * kBorder + width, 2 * kBorder + kRows * itemHeight_);
  scroll_ = Timers().CreateTimer([this] { Scroll(); });
}

TAMonthListBox::~TAMonthListBox() = default;

void TAMonthListBox::SetTopDate(double value) {
  topDate_ = value;
  update();
}

double TAMonthListBox::ChosenMonth() const {
  return itemIndex_ < 0 ? bxdate::NullDate : bxdate::ShiftDateByMonths(topDate_, itemIndex_);
}

int TAMonthListBox::ScrollInterval(int level) {
  constexpr int kIntervals[] = {500, 250, 100, 50};
  return kIntervals[std::clamp(level, 1, 4) - 1];
}

// Above or below the list no row is highlighted, and each 12 pixels of distance add a level up to
// 4: y = -1 to -12 is level -1, y = -13 is -2. Beside the list there is neither row nor scrolling,
// so ChosenMonth is null.
void TAMonthListBox::PointerMoved(QPoint pos) {
  int row = -1;
  int level = 0;
  if (rect().contains(pos)) {
    // The clamp gives the border pixels to the first and last rows.
    row = std::clamp((pos.y() - kBorder) / itemHeight_, 0, kRows - 1);
  } else if (pos.y() < 0) {
    level = -std::min(4, 1 + (-pos.y() - 1) / 12);
  } else if (pos.y() >= height()) {
    level = std::min(4, 1 + (pos.y() - height()) / 12);
  }
  SetScrollLevel(level);
  if (row != itemIndex_) {
    itemIndex_ = row;
    update();
  }
}

void TAMonthListBox::SetScrollLevel(int level) {
  // Moves within one level leave the running timer alone, so they do not disturb its rhythm.
  if (level == scrollLevel_) return;
  scrollLevel_ = level;
  if (level == 0)
    scroll_->Stop();
  else
    scroll_->Start(ScrollInterval(std::abs(level)));
}

void TAMonthListBox::Scroll() {
  // The level's size sets only the timer's interval; a step is one month at any speed.
  SetTopDate(bxdate::ShiftDateByMonths(topDate_, scrollLevel_ < 0 ? -1 : 1));
}

void TAMonthListBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  const TColor window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
  dc.FrameRect({0, 0, width(), height()}, text);
  for (int row = 0; row < kRows; ++row) {
    const double month = bxdate::ShiftDateByMonths(topDate_, row);
    const bool highlighted = row == itemIndex_;
    TRect r{kBorder, kBorder + row * itemHeight_, width() - kBorder,
            kBorder + (row + 1) * itemHeight_};
    dc.FillRect(r, highlighted ? text : window);
    const QString caption = QLocale().standaloneMonthName(bxdate::DatePart(2, month)) + u' ' +
                            QString::number(bxdate::DatePart(1, month));
    dc.DrawText(caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                highlighted ? window : text);
  }
}

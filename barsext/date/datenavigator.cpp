/*
 * Shows a month grid and turns mouse and key input into changes of dates_, whose OnChanged
 * repaints the widget. UpdateMetrics derives the cell sizes from the font, and hit testing and
 * painting both use them, so the two agree. A left press starts one of several modes: a button
 * press, the month list, a repeating arrow or a drag over dates. The move and release handlers
 * look at that state, and the release ends the mode. OnDateChosen runs on a release over a date or
 * a button and on Enter in the popup; arrow keys only move the selection.
 */
#include "barsext/date/datenavigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "bars/model/strings.h"
#include "bars/paint/painters.h"
#include "barsext/date/dates.h"
#include "barsext/date/datetext.h"
#include "look/dc.h"
#include "look/drawtextflags.h"
#include "platform/core/muldiv.h"
#include "platform/style/syscolors.h"
#include "platform/text/wintext.h"

namespace {

// The border's width in pixels on each side; the rectangles below start inside it.
constexpr int kFrame = 1;

// QRect's right() and bottom() are the last pixels inside, while TRect ends one past them: left 10
// with width 5 has right() 14 and becomes 10..15.
TRect ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace

TbxBarDateNavigator::TbxBarDateNavigator(bool popup, QWidget* parent)
    : QWidget(parent, popup ? Qt::Popup | Qt::FramelessWindowHint : Qt::Widget), popup_(popup) {
  if (popup) setAttribute(Qt::WA_ShowWithoutActivating);
  // As a popup it asks for neither activation nor focus; inside a dialog a click may focus it.
  setFocusPolicy(popup ? Qt::NoFocus : Qt::ClickFocus);
  dates_.FirstDayOfWeek = bxdate::FirstDayOfWeek();
  dates_.OnChanged = [this] { update(); };
  repeat_ = Timers().CreateTimer([this] { Repeat(); });
  UpdateMetrics();
}

TbxBarDateNavigator::~TbxBarDateNavigator() = default;

// Must run again after a change of the font or of the shown buttons, since it also resizes the
// widget. With a "0" 7 wide and a font 16 high, columns are 21 and side margins 14 wide, so the
// width is 2 + 28 + 147 = 177. Rows are 18 high and the height without buttons is 2 + 21 + 19 +
// 108 + 1 = 151.
void TbxBarDateNavigator::UpdateMetrics() {
  const QFontMetrics fm(font());
  const int w = fm.horizontalAdvance(u'0'), h = fm.height();
  // A font set in pixels reports a point size of -1; 8 stands in for it.
  const int s = font().pointSize() > 0 ? font().pointSize() : 8;
  m_.colWidth = 3 * w;
  m_.sideWidth = 2 * w;
  m_.rowHeight = h + 2;
  m_.headerHeight = h + 5;
  m_.daysOfWeekHeight = m_.rowHeight + 1;
  m_.todayWidth = fm.horizontalAdvance(wintext::ToQt(BarString(TBarString::Today))) + m_.colWidth;
  m_.clearWidth =
      fm.horizontalAdvance(wintext::ToQt(BarString(TBarString::DateClear))) + m_.colWidth;
  m_.buttonsOffset = s / 2;
  m_.buttonsHeight = MulDiv(s, 5, 2);
  // At 8 points this is 6 + 20 + 4 = 30: space above, the button, space below.
  m_.buttonsRegion = s * 3 / 4 + m_.buttonsHeight + m_.buttonsOffset;
  int height = 2 * kFrame + m_.headerHeight + m_.daysOfWeekHeight + 6 * m_.rowHeight + 1;
  if (HasButtons()) height += m_.buttonsRegion;
  resize(2 * kFrame + 2 * m_.sideWidth + 7 * m_.colWidth, height);
}

int TbxBarDateNavigator::GridTop() const { return kFrame + m_.headerHeight + m_.daysOfWeekHeight; }

double TbxBarDateNavigator::DateAtPos(QPoint pos) const {
  const int x = pos.x() - kFrame - m_.sideWidth, y = pos.y() - GridTop();
  // Negative offsets have to be refused before the division, which rounds towards zero and would
  // put the side margin into column 0.
  if (x < 0 || y < 0 || x >= 7 * m_.colWidth || y >= 6 * m_.rowHeight) return bxdate::NullDate;
  // With the metrics above, the point (60, 80) lies 45 and 39 into the grid: column 2, row 2, so
  // 16 days after the first cell.
  return dates_.GridFirstDate() + 7 * (y / m_.rowHeight) + x / m_.colWidth;
}

QRect TbxBarDateNavigator::LeftArrowRect() const {
  return {kFrame + 1, kFrame + 1, m_.colWidth - 2, m_.headerHeight - 2};
}

QRect TbxBarDateNavigator::RightArrowRect() const {
  return {width() - kFrame - m_.colWidth, kFrame + 1, m_.colWidth - 1, m_.headerHeight - 2};
}

// Fills the space between the two arrows without overlapping them, so a press in the header hits
// at most one of the three.
QRect TbxBarDateNavigator::TitleRect() const {
  return {kFrame + m_.colWidth, kFrame, width() - 2 * kFrame - 2 * m_.colWidth, m_.headerHeight};
}

// The shown buttons share the width left over in equal gaps.
QRect TbxBarDateNavigator::ButtonRect(int button) const {
  const bool today = button == 1;
  // A hidden button has an empty rectangle, which contains no point and is skipped when painting.
  if (!HasButtons() || !(today ? ShowTodayButton : ShowClearButton)) return {};
  const int client = width() - 2 * kFrame;
  const int todayWidth = ShowTodayButton ? m_.todayWidth : 0;
  const int clearWidth = ShowClearButton ? m_.clearWidth : 0;
  // With 175 pixels inside the frame and buttons of 56 and 50, the gap is 69 / 3 = 23: "Today"
  // starts at 24 and "Clear" at 103. A single button has a gap on each side and so is centred.
  const int gap = (client - todayWidth - clearWidth) / (ShowTodayButton && ShowClearButton ? 3 : 2);
  const int top = height() - kFrame + m_.buttonsOffset - m_.buttonsRegion;
  const int left = today ? kFrame + gap : kFrame + client - clearWidth - gap;
  return {left, top, today ? todayWidth : clearWidth, m_.buttonsHeight};
}

// Drops whatever mode a press began, without choosing a date, and leaves the selection as it
// stands.
void TbxBarDateNavigator::CancelMode() {
  monthList_.reset();
  repeat_->Stop();
  repeatDelta_ = 0;
  activeButton_ = 0;
  buttonPressed_ = false;
  update();
}

void TbxBarDateNavigator::DateChosen() {
  if (OnDateChosen) OnDateChosen();
}

void TbxBarDateNavigator::Repeat() {
  // The timer brings no mouse position, so the pointer is looked up. Off the arrow the months stop
  // but the timer runs on, and they continue when the pointer comes back.
  const QPoint pos = mapFromGlobal(QCursor::pos());
  const QRect arrow = repeatDelta_ < 0 ? LeftArrowRect() : RightArrowRect();
  if (repeatDelta_ != 0 && arrow.contains(pos)) dates_.ShiftMonth(repeatDelta_);
}

// Seven months from three before the shown one, centred on the title.
void TbxBarDateNavigator::OpenMonthList() {
  monthList_ = std::make_unique<TAMonthListBox>(font(), m_.headerHeight - 2, 6 * m_.colWidth);
  monthList_->SetTopDate(bxdate::ShiftDateByMonths(dates_.FirstDate(), -3));
  const QPoint centre = mapToGlobal(TitleRect().center());
  monthList_->move(centre - QPoint(monthList_->width() / 2, monthList_->height() / 2));
  monthList_->show();
}

// The month under the pointer becomes the one shown.
void TbxBarDateNavigator::CloseMonthList() {
  // The choice has to be read before the list is destroyed.
  const double month = monthList_->ChosenMonth();
  monthList_.reset();
  if (!bxdate::IsNullDate(month)) dates_.SetFirstDate(month);
  update();
}

void TbxBarDateNavigator::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  if (HasButtons()) {
    for (int button : {1, 2}) {
      if (ButtonRect(button).contains(pos)) {
        // Only marks the button as pressed; the release decides whether it acts.
        activeButton_ = button;
        buttonPressed_ = true;
        update();
        return;
      }
    }
    // The rest of the button area starts no drag.
    if (pos.y() >= height() - kFrame - m_.buttonsRegion) return;
  }
  // Kept so that a drag ending off the dates can give this selection back.
  dragDate_ = dates_.SelStart();
  const double date = DateAtPos(pos);
  if (!bxdate::IsNullDate(date)) dates_.SelectDate(date);
  if (TitleRect().contains(pos)) OpenMonthList();
  for (int delta : {-1, 1}) {
    if ((delta < 0 ? LeftArrowRect() : RightArrowRect()).contains(pos)) {
      // The first step comes at once, the later ones from the timer until the release.
      dates_.ShiftMonth(delta);
      repeatDelta_ = delta;
      repeat_->Start(kRepeatMs);
    }
  }
}

void TbxBarDateNavigator::mouseMoveEvent(QMouseEvent* event) {
  // While an arrow repeats, moves must not start selecting dates.
  if (repeat_->IsActive()) return;
  const QPoint pos = event->position().toPoint();
  if (monthList_) {
    // The press began in this widget, so the moves arrive here and are converted to the list's
    // coordinates.
    monthList_->PointerMoved(monthList_->mapFromGlobal(mapToGlobal(pos)));
    return;
  }
  if (activeButton_ != 0) {
    const bool inside = ButtonRect(activeButton_).contains(pos);
    // Repaints only when the pointer crosses the button's edge.
    if (inside != buttonPressed_) {
      buttonPressed_ = inside;
      update();
    }
    return;
  }
  if (!(event->buttons() & Qt::LeftButton)) return;
  // The selection follows the pointer from date to date. Outside the widget it returns to the one
  // before the press; over the header or a margin it stays as it is.
  const double date = DateAtPos(pos);
  if (!bxdate::IsNullDate(date))
    dates_.SetSelFinish(date);
  else if (!rect().contains(pos) && dates_.SelStart() != dragDate_)
    dates_.SelectDate(dragDate_);
}

void TbxBarDateNavigator::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  repeat_->Stop();
  repeatDelta_ = 0;
  // Choosing a month chooses no date.
  if (monthList_) return CloseMonthList();
  const QPoint pos = event->position().toPoint();
  // The state is copied and cleared before DateChosen runs, since its handler may close the
  // calendar and should find no press still active.
  const int button = activeButton_;
  const bool pressed = buttonPressed_;
  activeButton_ = 0;
  buttonPressed_ = false;
  if (button != 0) {
    update();
    // Letting go beside the button cancels the press.
    if (!pressed) return;
    dates_.SelectDate(button == 1 ? bxdate::Today() : bxdate::NullDate);
    DateChosen();
    return;
  }
  // Elsewhere a drag gives its selection back; the month shown stays when nothing was dragged.
  if (!bxdate::IsNullDate(DateAtPos(pos)))
    DateChosen();
  else if (dates_.SelStart() != dragDate_)
    dates_.SelectDate(dragDate_);
}

void TbxBarDateNavigator::mouseDoubleClickEvent(QMouseEvent* event) {
  // In the popup the release of the first click has already chosen the date.
  if (popup_ || event->button() != Qt::LeftButton) return;
  if (!bxdate::IsNullDate(DateAtPos(event->position().toPoint())) && OnDateDoubleClicked)
    OnDateDoubleClicked();
}

void TbxBarDateNavigator::keyPressEvent(QKeyEvent* event) {
  using bxdate::TCalendarMove;
  // In a dialog the keys are left to the default handling, so Enter can reach the dialog's default
  // button.
  if (!popup_) return QWidget::keyPressEvent(event);
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // An open month list swallows Enter, so no date is chosen behind it.
      if (!monthList_) DateChosen();
      return;
    case Qt::Key_PageUp:
      dates_.Move(TCalendarMove::PreviousMonth);
      return;
    case Qt::Key_PageDown:
      dates_.Move(TCalendarMove::NextMonth);
      return;
    case Qt::Key_Home:
      dates_.Move(ctrl ? TCalendarMove::MonthStart : TCalendarMove::WeekStart);
      return;
    case Qt::Key_End:
      dates_.Move(ctrl ? TCalendarMove::MonthEnd : TCalendarMove::WeekEnd);
      return;
    case Qt::Key_Left:
      dates_.Move(TCalendarMove::PreviousDay);
      return;
    case Qt::Key_Right:
      dates_.Move(TCalendarMove::NextDay);
      return;
    case Qt::Key_Up:
      dates_.Move(TCalendarMove::PreviousWeek);
      return;
    case Qt::Key_Down:
      dates_.Move(TCalendarMove::NextWeek);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TbxBarDateNavigator::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The cells are sized from the font, so a new one also changes the widget's size.
  if (event->type() == QEvent::FontChange) UpdateMetrics();
}

void TbxBarDateNavigator::PaintDays(TDC& dc) {
  const double today = bxdate::Today();
  // Comparing month numbers is enough: the 42 cells reach only into the months next to the shown
  // one, so no number occurs twice.
  const int month = bxdate::DatePart(2, dates_.FirstDate());
  for (int cell = 0; cell < 42; ++cell) {
    const double date = dates_.GridFirstDate() + cell;
    // The reverse of DateAtPos: cell 16 is column 2, row 2, which in the example above puts its
    // corner at (57, 77).
    const int x = kFrame + m_.sideWidth + cell % 7 * m_.colWidth;
    const int y = GridTop() + cell / 7 * m_.rowHeight;
    TRect r{x, y, x + m_.colWidth, y + m_.rowHeight};
    if (date == today) {
      // The cell is filled whole and then again one pixel smaller, which leaves a frame around
      // today, selected or not.
      dc.FillRect(r, RGB(128, 0, 0));
      r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    const bool selected = dates_.IsSelected(date);
    dc.FillRect(r, GetSysColor(selected ? COLOR_BTNFACE : COLOR_WINDOW));
    const TColor text = bxdate::DatePart(2, date) != month ? GetSysColor(COLOR_GRAYTEXT)
                                                           : GetSysColor(COLOR_WINDOWTEXT);
    TRect place{r.Left, r.Top, r.Right - 3, r.Bottom};
    dc.DrawText(std::to_string(bxdate::DatePart(3, date)), place,
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE, text);
  }
}

void TbxBarDateNavigator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  // The inner fill leaves a one-pixel border of this colour.
  dc.FillRect(ToRect(rect()), GetSysColor(COLOR_BTNSHADOW));
  dc.FillRect({kFrame, kFrame, width() - kFrame, height() - kFrame}, GetSysColor(COLOR_WINDOW));
  // The header: the arrows and the month.
  TRect header{kFrame, kFrame, width() - kFrame, kFrame + m_.headerHeight};
  dc.FillRect(header, GetSysColor(COLOR_BTNFACE));
  dc.FillRect({header.Left, header.Bottom - 1, header.Right, header.Bottom},
              GetSysColor(COLOR_BTNSHADOW));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColorToQColor(GetSysColor(COLOR_BTNTEXT)));
  // A quarter of the header: 21 gives 5, so each triangle reaches 5 above and below its centre.
  // The sign of delta puts the tip on the left or the right.
  const int arm = m_.headerHeight / 4;
  for (int delta : {-1, 1}) {
    const QPoint c = (delta < 0 ? LeftArrowRect() : RightArrowRect()).center();
    const QPoint tip(c.x() + delta * arm / 2, c.y());
    const QPoint back(c.x() - delta * arm / 2, c.y());
    painter.drawPolygon(QPolygon{tip, back + QPoint(0, -arm), back + QPoint(0, arm)});
  }
  const int month = bxdate::DatePart(2, dates_.FirstDate());
  const QString title = QLocale().standaloneMonthName(month) + u' ' +
                        QString::number(bxdate::DatePart(1, dates_.FirstDate()));
  TRect titleRect{header.Left + m_.colWidth, header.Top, header.Right - m_.colWidth,
                  header.Bottom - 1};
  dc.DrawText(title, titleRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
              GetSysColor(COLOR_BTNTEXT));
  // The day-of-week row: first letters from the first day of the week on.
  const int rowTop = kFrame + m_.headerHeight;
  for (int column = 0; column < 7; ++column) {
    // A week from Sunday (0) gives 6 % 7 + 1 = 7 for column 0; one from Monday (1) gives 7 % 7 + 1
    // = 1.
    const int day = (dates_.FirstDayOfWeek + column + 6) % 7 + 1;  // Qt: Monday 1 .. Sunday 7
    const QString name = QLocale().dayName(day, QLocale::ShortFormat).left(1);
    const int x = kFrame + m_.sideWidth + column * m_.colWidth;
    TRect place{x, rowTop, x + m_.colWidth - 3, rowTop + m_.rowHeight};
    dc.DrawText(name, place, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, GetSysColor(COLOR_WINDOWTEXT));
  }
  // Falls on the extra pixel that the day-of-week row has over a date row, just above the grid.
  const int line = rowTop + m_.rowHeight;
  dc.FillRect({kFrame + m_.sideWidth, line, width() - kFrame - m_.sideWidth, line + 1},
              GetSysColor(COLOR_BTNSHADOW));
  PaintDays(dc);
  if (!HasButtons()) return;
  const int separator = height() - kFrame - m_.buttonsRegion;
  dc.FillRect({kFrame + m_.sideWidth, separator, width() - kFrame - m_.sideWidth, separator + 1},
              GetSysColor(COLOR_BTNSHADOW));
  // Without a painter handed over by the owner the standard look is used.
  const TbxBarItemControlPainter& look =
      ButtonPainter ? *ButtonPainter : BarPainter(TbxPainterKind::Standard);
  for (int button : {1, 2}) {
    if (ButtonRect(button).isEmpty()) continue;
    look.DrawCalendarButton(dc, ToRect(ButtonRect(button)),
                            BarString(button == 1 ? TBarString::Today : TBarString::DateClear),
                            activeButton_ == button && buttonPressed_, ButtonThemes);
  }
}

#pragma once
// The month calendar of the date items: a header with the month, arrows that move it (held, they
// repeat every 170 ms), the day-of-week row and six weeks of days. A press on the title opens a
// list of months around it; the month under the pointer at the release is shown. As a drop-down
// it also has "Today" and "Clear" buttons and takes the navigation keys; a release on a date or a
// button chooses it.
#include <QWidget>
#include <functional>
#include <memory>

#include "bars/paint/painter.h"
#include "barsext/date/calendardates.h"
#include "barsext/date/monthlist.h"
#include "platform/time/timerfactory.h"

class TbxBarDateNavigator : public QWidget {
  Q_OBJECT

 public:
  // A drop-down is a popup window of its own; otherwise a child control.
  explicit TbxBarDateNavigator(bool popup, QWidget* parent = nullptr);
  ~TbxBarDateNavigator() override;

  bxdate::TCalendarDates& Dates() { return dates_; }
  bool IsPopup() const { return popup_; }
  bool ShowTodayButton = true;
  bool ShowClearButton = false;
  // The look the buttons are drawn in: the combo's painter, with the manager's visual styles.
  const TbxBarItemControlPainter* ButtonPainter = nullptr;
  bool ButtonThemes = false;
  std::function<void()> OnDateChosen;
  // A double click on a date outside drop-down use.
  std::function<void()> OnDateDoubleClicked;

  // Sizes itself for its font and buttons.
  void UpdateMetrics();
  // The date of the cell at a point, the null date outside the days.
  double DateAtPos(QPoint pos) const;
  QRect LeftArrowRect() const;
  QRect RightArrowRect() const;
  // The header between the arrows.
  QRect TitleRect() const;
  // Button 1 "Today", 2 "Clear"; empty while not shown.
  QRect ButtonRect(int button) const;
  // The list of months while a press on the title holds it open.
  TAMonthListBox* MonthList() const { return monthList_.get(); }
  int ButtonsHeight() const { return m_.buttonsHeight; }
  int TodayButtonWidth() const { return m_.todayWidth; }
  // Releases the mouse, closes the month list, stops the repeat and lets the buttons go.
  void CancelMode();

  static constexpr int kRepeatMs = 170;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct TMetrics {
    int colWidth = 0, sideWidth = 0, rowHeight = 0, headerHeight = 0, daysOfWeekHeight = 0;
    int todayWidth = 0, clearWidth = 0, buttonsOffset = 0, buttonsHeight = 0, buttonsRegion = 0;
  };
  bool HasButtons() const { return popup_ && (ShowTodayButton || ShowClearButton); }
  int GridTop() const;
  void DateChosen();
  void Repeat();
  void OpenMonthList();
  void CloseMonthList();
  void PaintDays(class TDC& dc);

  bool popup_;
  bxdate::TCalendarDates dates_;
  TMetrics m_;
  double dragDate_ = bxdate::NullDate;
  int repeatDelta_ = 0;
  std::unique_ptr<PlatformTimer> repeat_;
  std::unique_ptr<TAMonthListBox> monthList_;
  // 1 "Today", 2 "Clear", while held.
  int activeButton_ = 0;
  bool buttonPressed_ = false;
};

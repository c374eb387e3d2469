#pragma once
// The month calendar of the date items: a header with the month, arrows that move it (held, they
// repeat every 170 ms), the day-of-week row and six weeks of days. As a drop-down it also has
// "Today" and "Clear" buttons and takes the navigation keys; a release on a date or a button
// chooses it.
#include <QWidget>
#include <functional>
#include <memory>

#include "barsext/date/calendardates.h"
#include "platform/timerfactory.h"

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
  std::function<void()> OnDateChosen;
  // A double click on a date outside drop-down use.
  std::function<void()> OnDateDoubleClicked;

  // Sizes itself for its font and buttons.
  void UpdateMetrics();
  // The date of the cell at a point, the null date outside the days.
  double DateAtPos(QPoint pos) const;
  QRect LeftArrowRect() const;
  QRect RightArrowRect() const;
  // Button 1 "Today", 2 "Clear"; empty while not shown.
  QRect ButtonRect(int button) const;
  // Releases the mouse, stops the repeat and lets the buttons go.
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
  void PaintDays(class TDC& dc);
  void PaintButton(class TDC& dc, const QRect& rect, const std::string& caption, bool pressed);

  bool popup_;
  bxdate::TCalendarDates dates_;
  TMetrics m_;
  double dragDate_ = bxdate::NullDate;
  int repeatDelta_ = 0;
  std::unique_ptr<PlatformTimer> repeat_;
  // 1 "Today", 2 "Clear", while held.
  int activeButton_ = 0;
  bool buttonPressed_ = false;
};

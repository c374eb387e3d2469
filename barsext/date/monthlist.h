#pragma once
// The list of seven months that a press on the calendar's title opens, centred on the title.
// The row under the pointer is the month chosen when the button goes up; a pointer above or
// below the list scrolls it one month a tick, the farther away the faster. It never takes the
// mouse: the calendar keeps it and passes its moves on.
#include <QWidget>
#include <memory>

#include "platform/time/timerfactory.h"

class TAMonthListBox : public QWidget {
  Q_OBJECT

 public:
  // `itemHeight` a row, `width` the rows' width.
  TAMonthListBox(const QFont& font, int itemHeight, int width);
  ~TAMonthListBox() override;

  // The first day of the top row's month.
  double TopDate() const { return topDate_; }
  void SetTopDate(double value);
  // The highlighted row, -1 for none.
  int ItemIndex() const { return itemIndex_; }
  // The month of the highlighted row; the null date when none is.
  double ChosenMonth() const;
  // A pointer move, in the list's coordinates.
  void PointerMoved(QPoint pos);
  // Milliseconds between scroll steps at a speed level of 1 to 4.
  static int ScrollInterval(int level);

  static constexpr int kRows = 7;
  static constexpr int kBorder = 1;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetScrollLevel(int level);
  void Scroll();

  double topDate_;
  int itemIndex_ = -1;
  int itemHeight_;
  // Negative above the list, positive below it, 0 while not scrolling.
  int scrollLevel_ = 0;
  std::unique_ptr<PlatformTimer> scroll_;
};

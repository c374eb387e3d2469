#pragma once
// The editor's scroll bars. A new position repaints only the thumb's old and new places (and the
// whole bar when the position reaches or leaves an end, where the arrows change), so that a
// one-line scroll of a long text, whose thumb keeps its pixels, repaints nothing of the bar.
#include <QRect>
#include <QScrollBar>

class TCodeEditScrollBar : public QScrollBar {
 public:
  explicit TCodeEditScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr)
      : QScrollBar(orientation, parent) {}

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect ThumbRect() const;
  bool AtEnd() const { return value() == minimum() || value() == maximum(); }

  QRect shownThumb_;         // where the last paint drew the thumb
  bool shownAtEnd_ = false;  // whether the last paint showed the position at an end
};

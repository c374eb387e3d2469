#pragma once
// QPlainTextEdit with a line-number area at its left, as Qt's code editor example builds it: a
// child widget in the viewport's left margin, as wide as the largest number, painting the
// numbers of the blocks in view on every update of the text.
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

class TNumberedPlainEdit : public QPlainTextEdit {
 public:
  TNumberedPlainEdit() : area_(this) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateAreaWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
      if (dy)
        area_.scroll(0, dy);
      else
        area_.update(0, rect.y(), area_.width(), rect.height());
    });
    UpdateAreaWidth();
  }

  QWidget& NumberArea() { return area_; }
  int AreaWidth() const {
    int digits = 1;
    for (int max = std::max(1, blockCount()); max >= 10; max /= 10) ++digits;
    return 3 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPlainTextEdit::resizeEvent(event);
    const QRect inner = contentsRect();
    area_.setGeometry(inner.left(), inner.top(), AreaWidth(), inner.height());
  }

 private:
  class TArea : public QWidget {
   public:
    explicit TArea(TNumberedPlainEdit* edit) : QWidget(edit), edit_(edit) {}

   protected:
    void paintEvent(QPaintEvent* event) override { edit_->PaintNumbers(event->rect()); }

   private:
    TNumberedPlainEdit* edit_;
  };

  void UpdateAreaWidth() { setViewportMargins(AreaWidth(), 0, 0, 0); }

  void PaintNumbers(const QRect& clip) {
    QPainter painter(&area_);
    painter.fillRect(clip, QColor(240, 240, 240));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    painter.setPen(Qt::black);
    while (block.isValid() && top <= clip.bottom()) {
      if (block.isVisible() && bottom >= clip.top())
        painter.drawText(0, top, area_.width() - 2, fontMetrics().height(), Qt::AlignRight,
                         QString::number(block.blockNumber() + 1));
      block = block.next();
      top = bottom;
      bottom = top + qRound(blockBoundingRect(block).height());
    }
  }

  TArea area_;
};

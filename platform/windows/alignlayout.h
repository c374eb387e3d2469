#pragma once
// Places a form's children by their alignment, as the forms' Align does: the top ones stacked
// downward from the top, the bottom ones upward from the bottom, then the left ones rightward
// and the right ones leftward in the band between, and the client ones fill what is left. An
// aligned child keeps its own thickness (the height of top and bottom ones, the width of left
// and right ones); hidden children and those aligned to None are left alone.
#include <QLayout>
#include <vector>

enum class TAlign { None, Top, Bottom, Left, Right, Client };

class TAlignLayout : public QLayout {
 public:
  explicit TAlignLayout(QWidget* parent = nullptr);
  ~TAlignLayout() override;

  // Adds a child widget of the layout's widget with its alignment.
  void AddWidget(QWidget* widget, TAlign align);
  void SetAlign(QWidget* widget, TAlign align);
  TAlign AlignOf(const QWidget* widget) const;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct TEntry {
    QLayoutItem* Item;
    TAlign Align;
  };
  std::vector<TEntry> items_;
};

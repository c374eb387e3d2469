#include <gtest/gtest.h>

#include <QWidget>

#include "platform/windows/alignlayout.h"

namespace {

// Children of a 400 x 300 form, each made with its thickness (height for top and bottom,
// width for left and right) and aligned.
TEST(AlignLayout, PlacesTopBottomLeftRightThenTheClientArea) {
  QWidget form;
  auto* layout = new TAlignLayout(&form);
  struct Child {
    TAlign align;
    QSize size;
    QRect expected;
  };
  const Child children[] = {
      {TAlign::Client, {10, 10}, {30, 25, 330, 265}},
      {TAlign::Left, {30, 5}, {0, 25, 30, 265}},
      {TAlign::Top, {5, 20}, {0, 0, 400, 20}},
      {TAlign::Bottom, {5, 10}, {0, 290, 400, 10}},
      {TAlign::Right, {40, 5}, {360, 25, 40, 265}},
      {TAlign::Top, {5, 5}, {0, 20, 400, 5}},  // below the first top one
      {TAlign::None, {7, 8}, {50, 60, 7, 8}},
  };
  std::vector<QWidget*> widgets;
  for (const Child& child : children) {
    auto* widget = new QWidget(&form);
    widget->setGeometry(QRect(QPoint(50, 60), child.size));
    layout->AddWidget(widget, child.align);
    widgets.push_back(widget);
  }
  form.resize(400, 300);
  form.show();
  layout->activate();
  for (size_t i = 0; i < widgets.size(); ++i)
    EXPECT_EQ(widgets[i]->geometry(), children[i].expected) << i;

  // A hidden child gives its room to the others; a new alignment moves it.
  widgets[2]->hide();
  layout->SetAlign(widgets[6], TAlign::Right);
  layout->activate();
  EXPECT_EQ(widgets[5]->geometry(), QRect(0, 0, 400, 5));
  EXPECT_EQ(widgets[6]->geometry(), QRect(353, 5, 7, 285));
  EXPECT_EQ(widgets[0]->geometry(), QRect(30, 5, 323, 285));
}

}  // namespace

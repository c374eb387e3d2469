#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include "controls/auxlistbox.h"
#include "platform/style/textrows.h"
#include "tests/support/test_fonts.h"

namespace {

// DejaVu Sans at 12 pixels: its accented capitals reach two pixels above its ascent.
QFont RowFont() {
  QFont font(testfonts::Proportional());
  font.setPixelSize(12);
  return font;
}

// The program's style over the one the tests run with, for the test's lifetime.
class CharactersAsSeenTextRows : public testing::Test {
 protected:
  void SetUp() override { QApplication::setStyle(new TTextRowsStyle(previous_)); }
  void TearDown() override { QApplication::setStyle(previous_); }

  // How many rows of pixels of the area the ink (its dark pixels) spans.
  static int InkHeight(const QImage& image, const QRect& area) {
    int top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(image.pixel(x, y)) < 240) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
  }
  static int InkHeight(QAbstractItemView& view, const QModelIndex& index) {
    const QImage shot = view.viewport()->grab().toImage();
    return InkHeight(shot, view.visualRect(index) & shot.rect());
  }
  // The same of the text drawn with nothing to clip it.
  static int FreeInkHeight(const QString& text) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(RowFont());
    painter.setPen(Qt::black);
    painter.drawText(10, 40, text);
    painter.end();
    return InkHeight(image, image.rect());
  }

  const QString previous_ = QApplication::style()->name();
};

// Every row of a drop-down list and of the list views, Qt's and the program's own, shows its
// letters whole: the ink in the item is as high as the letter's own outline.
TEST_F(CharactersAsSeenTextRows, DropDownsAndListsShowAccentedCapitalsWhole) {
  const QStringList letters = {"x", "Ü", "Ё", "Å", "Ǻ", "Ώ", "Ç"};
  QComboBox box;
  box.setFont(RowFont());
  box.setEditable(true);
  box.addItems(letters);
  box.view()->setFont(RowFont());
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.showPopup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.view()->window()));
  QListWidget list;
  list.setFont(RowFont());
  list.addItems(letters);
  list.resize(120, 300);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  auxctrls::TAuxCustomListBox ownList;  // draws its own rows
  ownList.setFont(RowFont());
  for (const QString& letter : letters) ownList.Add(letter.toStdString());
  ownList.resize(120, 300);
  ownList.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ownList));
  for (QAbstractItemView* view :
       std::initializer_list<QAbstractItemView*>{box.view(), &list, &ownList}) {
    for (int row = 1; row < letters.size(); ++row) {
      SCOPED_TRACE(letters[row].toStdString());
      const QModelIndex index = view->model()->index(row, 0);
      EXPECT_GE(view->visualRect(index).height(), TextRowHeight(RowFont()));
      EXPECT_EQ(InkHeight(*view, index), FreeInkHeight(letters[row]));
    }
  }
  box.hidePopup();
}

}  // namespace

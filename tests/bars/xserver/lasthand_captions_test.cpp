// Captions and arrows on a toolbar read in every look and state the pointer puts them in: hot,
// pressed, down and down under the pointer, through the X server's own pointer. The contrast is
// measured on the bar window's rendering: the colour that most of the area shows is the face, the
// pixel farthest from it the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "bars/items/subitem.h"
#include "look/colormix.h"
#include "tests/bars/toolbar_fixture.h"
#include "tests/bars/xserver/xtest_pointer.h"

namespace barstest {
namespace {

// What Qt's toolbars keep for their buttons' texts, and what readable text needs.
constexpr double kReadable = 4.5;

double TextContrast(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFFu];
  const QRgb face =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const auto color = [](QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); };
  double best = 1;
  for (const auto& [pixel, count] : counts)
    best = std::max(best, ContrastRatio(color(pixel), color(face)));
  return best;
}

class LastHandToolbarCaptions : public ToolbarForm {
 protected:
  void SetUp() override {
    if (!pointer.Available()) GTEST_SKIP() << "no XTest on this server";
    ToolbarForm::SetUp();
    saved = QCursor::pos();
    TbxBar& bar = MakeBar({"Значок и текст", "Текст", "Отмечена"}, {});
    buttons[0]->SetGlyph(Square(16, qRgb(0, 128, 0)));
    buttons[0]->SetPaintStyle(psCaptionGlyph);
    buttons[1]->SetPaintStyle(psCaption);
    buttons[2]->SetGlyph(Square(16, qRgb(128, 0, 0)));
    buttons[2]->SetPaintStyle(psCaptionGlyph);
    buttons[2]->SetButtonStyle(bsChecked);
    buttons[2]->SetDown(true);
    auto* sub = new TbxBarSubItem(form.get());
    sub->SetShowCaption(false);  // the arrow alone beside an empty glyph box
    bar.ItemLinks().AddItem(sub);
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    window = &WindowOf(bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    if (!form) return;  // skipped
    pointer.MoveTo(saved);
    ToolbarForm::TearDown();
  }

  // The contrast of what the control at `index` draws in its text area: right of the glyph box
  // of a glyph-and-text button, the whole item otherwise, clear of the frames.
  double Contrast(int index) {
    const TbxBarItemControl* control = ControlOf(window->Bar(), index);
    QRect area = ItemRect(*window, control).ToQRect().adjusted(3, 3, -3, -3);
    if (index != 1 && index != 3)
      area.setLeft(area.left() + control->Bar().Manager().ButtonWidth());
    if (index == 3) area.setLeft(area.right() - area.height());  // the arrow's end
    return TextContrast(Grab(*window), area);
  }
  QPoint Center(int index) {
    const TbxBarItemControl* control = ControlOf(window->Bar(), index);
    return window->mapToGlobal(ItemRect(*window, control).ToQRect().center());
  }

  XTestPointer pointer;
  QPoint saved;
  TbxBarControl* window = nullptr;
};

TEST_F(LastHandToolbarCaptions, CaptionsAndArrowsReadHotPressedAndDownInEveryLook) {
  const std::pair<TbxBarManagerStyle, const char*> looks[] = {{bmsStandard, "standard"},
                                                              {bmsEnhanced, "enhanced"},
                                                              {bmsFlat, "flat"},
                                                              {bmsXP, "XP"},
                                                              {bmsOffice11, "Office 2003"}};
  const char* names[] = {"glyph and text", "text", "checked", "sub-item arrow"};
  const QPoint away = form->mapToGlobal(QPoint(250, 200));
  for (const auto& [style, look] : looks) {
    manager->Look().SetStyle(style);
    pointer.MoveTo(away);
    for (int index = 0; index < 4; ++index) {
      SCOPED_TRACE(std::string(look) + ", " + names[index]);
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return !ControlOf(window->Bar(), index)->IsSelected(); }, 5000));
      EXPECT_GE(Contrast(index), kReadable) << "idle";
      pointer.MoveTo(Center(index));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return ControlOf(window->Bar(), index)->IsSelected(); }, 5000));
      EXPECT_GE(Contrast(index), kReadable) << "hot";
      if (index < 2) {
        pointer.Press(Center(index));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::mouseButtons() != 0; }, 5000));
        EXPECT_GE(Contrast(index), kReadable) << "pressed";
        pointer.Release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::mouseButtons() == 0; }, 5000));
      }
      pointer.MoveTo(away);
    }
  }
}

}  // namespace
}  // namespace barstest

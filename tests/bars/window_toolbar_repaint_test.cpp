// A toolbar window painted once and then changed paints the change: its text widths are kept per
// font and its frame per paint, and neither may outlive what they were taken from.
#include <QFontMetrics>

#include "tests/bars/toolbar_fixture.h"

namespace {

// SetUp lays out and paints the bar once, so whatever the window keeps from painting is already
// filled when a test makes its change.
class BarWindowToolbarRepaint : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    manager->Look().SetStyle(bmsFlat);
    bar_ = &MakeBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть"}, {});
    bar_->SetDockingStyle(dsTop);
    bar_->SetVisible(true);
    window_ = &WindowOf(*bar_);
    Grab(*window_);
  }
  // Reads the rectangle the window currently holds. The tests call Grab or process events after a
  // change, before they ask for the width again.
  int ItemWidth(int index) const { return window_->GetItemRect(ControlOf(*bar_, index)).Width(); }
  // Makes new metrics on each call, so the result follows the manager's current font and serves as
  // the independent measure for the window's widths.
  int Advance(const QString& text) const {
    return QFontMetrics(manager->Fonts().Font()).horizontalAdvance(text);
  }

  TbxBar* bar_ = nullptr;
  TbxBarControl* window_ = nullptr;
};

TEST_F(BarWindowToolbarRepaint, ALongerCaptionWidensItsButtonByItsText) {
  const int before = ItemWidth(1);
  const QImage old = Grab(*window_);
  // Nothing asks for a new layout here; setting the caption and painting must be enough.
  buttons[1]->SetCaption(wintext::FromQt("Два с половиной"));
  const QImage changed = Grab(*window_);
  // Comparing differences cancels the padding round the text: if the advance grows from 20 to 90,
  // the button must grow by exactly 70.
  EXPECT_EQ(ItemWidth(1) - before, Advance("Два с половиной") - Advance("Два"));
  EXPECT_NE(changed, old);
}

TEST_F(BarWindowToolbarRepaint, ANewFontMeasuresTheCaptionsAnew) {
  const int before = ItemWidth(3);
  const int oldAdvance = Advance("Четыре");
  QFont font = manager->Fonts().Font();
  font.setBold(true);
  manager->Fonts().SetFont(font);
  // The window is told of the new font first and laid out after that, so that the layout measures
  // with the new font.
  window_->UpdateFont();
  window_->UpdateLayout();
  Grab(*window_);
  // If bold were no wider than regular, the comparison below would hold even with stale widths.
  ASSERT_GT(Advance("Четыре"), oldAdvance);
  EXPECT_EQ(ItemWidth(3) - before, Advance("Четыре") - oldAdvance);
}

TEST_F(BarWindowToolbarRepaint, ANarrowerFormCutsTheBarShortAndShowsItsMark) {
  ASSERT_FALSE(window_->Truncated());
  form->resize(120, 300);
  // Lets pending resize and layout events arrive before the bar is painted and measured.
  QApplication::processEvents();
  Grab(*window_);
  EXPECT_TRUE(window_->Truncated());
  EXPECT_TRUE(window_->GetItemRect(ControlOf(*bar_, 5)).IsEmpty());
  EXPECT_FALSE(window_->GetMarkRect().IsEmpty());
  EXPECT_LE(window_->ClientRect().Right, window_->width());
}

}  // namespace

TEST_F(BarWindowToolbarRepaint, LinksAddedToAShownBarAppearWithoutAResize) {
  const int width = window_->width();
  const std::vector<const char*> added = {"Семь", "Восемь", "Девять"};
  for (const char* caption : added) {
    auto* button = new TbxBarButton(form.get());
    button->SetCaption(std::string(caption));
    bar_->ItemLinks().AddItem(button);
  }
  // The form keeps its size, so the wider window can come only from the added links.
  QApplication::processEvents();
  Grab(*window_);
  for (int i = 0; i < bar_->ItemLinks().Count(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(ControlOf(*bar_, i), nullptr);
    EXPECT_FALSE(window_->GetItemRect(ControlOf(*bar_, i)).IsEmpty());
  }
  // Strictly greater, because each new button also brings its own padding besides its text.
  EXPECT_GT(window_->width(), width + Advance("Семь") + Advance("Восемь") + Advance("Девять"));
  EXPECT_FALSE(window_->Truncated());
  // A link taken away gives its place back.
  const int wider = window_->width();
  // Six buttons hold 0 to 5, so the added ones are 6, 7 and 8 and this removes "Восемь". "Девять"
  // moves down to 7, which is the item checked last.
  bar_->ItemLinks().Delete(7);
  QApplication::processEvents();
  EXPECT_LT(window_->width(), wider - Advance("Восемь"));
  EXPECT_FALSE(window_->GetItemRect(ControlOf(*bar_, 7)).IsEmpty());
}

// What changes the look of a shown toolbar shows at once, without a resize: items hidden under
// the redraw lock leave no gap when it goes, a style, font or background change repaints the bars
// and the customizing form follows the style.
#include <QPaintEvent>
#include <functional>

#include "bars/hints/barbackgrounds.h"
#include "bars/hints/bargroup.h"
#include "bars/items/item.h"
#include "bars/model/lockupdate.h"
#include "tests/bars/customizing_formstub.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class BarsRefreshPath : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    manager->Look().SetStyle(bmsFlat);
    bar_ = &MakeBar({"Один", "Два", "Три"}, {});
    bar_->SetDockingStyle(dsTop);
    bar_->SetVisible(true);
    window_ = &WindowOf(*bar_);
    QApplication::processEvents();
  }
  TRect RectOf(int index) const { return ItemRect(*window_, ControlOf(*bar_, index)); }
  // The size of the bar's window hidden and shown again.
  QSize SizeShownAfresh() {
    bar_->SetVisible(false);
    bar_->SetVisible(true);
    window_ = &WindowOf(*bar_);
    QApplication::processEvents();
    return window_->size();
  }

  TbxBar* bar_ = nullptr;
  TbxBarControl* window_ = nullptr;
};

TEST_F(BarsRefreshPath, AnItemHiddenOnAShownToolbarLeavesNoGap) {
  struct Case {
    const char* way;
    std::function<void()> hide;
  };
  const Case cases[] = {
      {"the item", [this] { buttons[1]->SetVisible(ivNever); }},
      {"its category",
       [this] {
         manager->Categories().Add("Вторая");
         buttons[1]->SetCategory(1);
         manager->SetCategoryItemsVisible(1, ivNever);
       }},
      {"its group",
       [this] {
         auto* group = new TbxBarGroup(form.get(), manager);
         group->Add(buttons[1]);
         group->SetVisible(ivNever);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    if (manager->Categories().Count() == 0) manager->Categories().Add("Первая");
    for (TbxBarButton* button : buttons) {
      button->SetCategory(0);
      button->SetVisible(ivAlways);
    }
    QApplication::processEvents();
    const int width = window_->width();
    const TRect second = RectOf(1);
    c.hide();
    QApplication::processEvents();
    EXPECT_EQ(RectOf(2).Left, second.Left);
    EXPECT_LT(window_->width(), width);
  }
}

TEST_F(BarsRefreshPath, NestedLocksLayTheBarOutAtTheLastRelease) {
  const int width = window_->width();
  const TRect second = RectOf(1);
  PaintCounter counter(*window_);
  {
    TbxLockUpdate outer(*manager);
    {
      TbxLockUpdate inner(*manager);
      buttons[1]->SetVisible(ivNever);
      buttons[2]->SetCaption(wintext::FromQt("Три с половиной"));
    }
    EXPECT_TRUE(manager->LockUpdate());
    EXPECT_EQ(window_->width(), width) << "laid out under the outer lock";
  }
  EXPECT_FALSE(manager->LockUpdate());
  EXPECT_NE(window_->width(), width);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(RectOf(2).Left, second.Left);
}

// A shown window in the new style is laid out as one shown afresh in it.
TEST_F(BarsRefreshPath, AStyleChangeRedrawsShownToolbarsAndTheCustomizingForm) {
  barstest::CustomizingFormStub form;
  ShowCustomizingForm(*manager, true);
  for (TbxBarManagerStyle style : {bmsOffice11, bmsStandard, bmsFlat}) {
    SCOPED_TRACE(static_cast<int>(style));
    PaintCounter counter(*window_);
    const int updates = form.styleUpdates;
    manager->Look().SetStyle(style);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(form.styleUpdates, updates + 1);
    const QSize changed = window_->size();
    EXPECT_EQ(changed, SizeShownAfresh());
  }
  ShowCustomizingForm(*manager, false);
}

// A bold font set at run time measures the captions anew, as a window shown afresh in it.
TEST_F(BarsRefreshPath, AFontSetAtRunTimeRemeasuresShownToolbars) {
  const int width = window_->width();
  PaintCounter counter(*window_);
  QFont font = manager->Fonts().Font();
  font.setBold(true);
  manager->Fonts().SetFont(font);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  ASSERT_GT(window_->width(), width);
  const QSize changed = window_->size();
  EXPECT_EQ(changed, SizeShownAfresh());
}

TEST_F(BarsRefreshPath, ABarBackgroundSetAtRunTimeRepaintsTheBars) {
  PaintCounter counter(*window_);
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(qRgb(200, 0, 0));
  manager->Backgrounds().SetBar(picture);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  counter.paints = 0;
  manager->Backgrounds().SetBar(QImage());
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
}

}  // namespace

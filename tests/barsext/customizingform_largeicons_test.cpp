// The Options page's "Large icons" box resizes the shown toolbars while the form is open.
#include <QCheckBox>
#include <QTabWidget>

#include "barsext/customize/optionspage.h"
#include "platform/style/imagelist.h"
#include "tests/barsext/customizingform_fixture.h"

namespace {

// A fixture whose manager draws from an image list with one 16-pixel glyph, so that switching to
// large icons has something to enlarge.
class CustomizingFormLargeIcons : public barsexttest::CustomizingFormTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the image list is handed to the manager it provides.
    CustomizingFormTest::SetUp();
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::red);
    images.Add(glyph);
    manager->Images().SetImages(&images);
  }
  // Clicks 5 pixels from the left edge at half height, where the check indicator is. The middle of
  // a wide box may lie beyond its caption, where a click has no effect.
  static void Click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  }

  // The manager is given the address of this list, so the list has to stay alive while bars are
  // drawn.
  TImageList images;
};

TEST_F(CustomizingFormLargeIcons, TheBoxOfEitherPanelResizesAShownToolbar) {
  for (TbxBarManagerStyle style : {bmsStandard, bmsFlat}) {
    SCOPED_TRACE(style);
    manager->Look().SetStyle(style);
    const TbxBar& bar = OneButton();
    const TbxBarControl& window = WindowOf(bar);
    const int height = window.height();
    TbxBarCustomizingForm& form = Open();
    form.Pages().setCurrentIndex(2);
    const TbxOptionsPage& page = form.Options();
    // The style decides which panel is on view. The other panel's box is hidden, yet it has to
    // show the same state.
    QCheckBox* box = style == bmsStandard ? page.Standard().LargeIcons : page.Enhanced().LargeIcons;
    QCheckBox* other =
        style == bmsStandard ? page.Enhanced().LargeIcons : page.Standard().LargeIcons;
    Click(box);
    EXPECT_TRUE(manager->Images().LargeIcons());
    // The height grows by exactly one more glyph height, 16 pixels.
    EXPECT_EQ(window.height(), height + 16);
    EXPECT_TRUE(other->isChecked()) << "the other panel follows";
    Click(box);
    EXPECT_FALSE(manager->Images().LargeIcons());
    EXPECT_EQ(window.height(), height);
    // The next pass builds its own bar and opens the form anew. The form is therefore closed
    // first, and then the bar and the list of its buttons are cleared.
    manager->SetCustomizing(false);
    manager->Bars().Delete(bar.Index());
    buttons.clear();
  }
}

}  // namespace

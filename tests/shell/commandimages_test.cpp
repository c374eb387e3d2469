// The command pictures on the main window's bars: the manager's image lists hold them by picture
// number, each command's button points at its picture, and a toolbar shows it as a standard
// button.
#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "platform/style/imagelist.h"
#include "shell/commands/commandicons.h"
#include "shell/commands/commandtable.h"
#include "tests/shell/barlinks.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class CommandImages : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
  }
  void TearDown() override {
    Close(form);
    ShellTest::TearDown();
  }

  std::unique_ptr<TMainForm> form;
};

// Enough opaque pixels to be a drawing, with the bottom-left corner, the bars' transparent
// colour, left clear.
bool IsPicture(const QImage& image) {
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
  return opaque > 20 && qAlpha(image.pixel(0, image.height() - 1)) == 0;
}

TEST_F(CommandImages, TheManagersListsHoldEveryPictureSmallAndLarge) {
  const TbxBarManager& manager = form->BarManager();
  // The large pictures show only in large-icon mode: a start without it draws none of them.
  ASSERT_NE(manager.Images().LargeImages(), nullptr);
  EXPECT_EQ(manager.Images().LargeImages()->DrawnCount(), 0);
  for (const auto& [list, size] :
       {std::pair{manager.Images().Images(), 16}, {manager.Images().LargeImages(), 32}}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Width(), size);
    ASSERT_EQ(list->Count(), kCommandIconCount);
    for (int picture = 0; picture < kCommandIconCount; ++picture)
      EXPECT_TRUE(IsPicture(list->Image(picture))) << size << " " << picture;
  }
  EXPECT_TRUE(manager.Images().UseLargeImagesForLargeIcons());
}

TEST_F(CommandImages, EveryCommandButtonShowsItsPicture) {
  for (const TCommandDef& command : CommandTable()) {
    SCOPED_TRACE(command.Id);
    const TbxBarButton* button = form->Action(command.Id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ImageIndex(), command.Image);
  }
  // "&Rename/Properties..." stands on the File bar as a picture the size of a button.
  const TbxBarButton* button = form->Action("Propertyes1");
  const std::vector<TbxBar*> bars = BarsHolding(form->BarManager(), button);
  ASSERT_EQ(bars.size(), 1u);
  const TbxBarItemControl* control = nullptr;
  for (int i = 0; i < bars[0]->ItemLinks().Count(); ++i)
    if (bars[0]->ItemLinks().Items(i)->Item() == button)
      control = bars[0]->ItemLinks().Items(i)->Control();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->HasImage());
  EXPECT_EQ(control->Image().size(), QSize(16, 16));
  EXPECT_EQ(control->GetWidth(), control->Bar().Manager().ButtonWidth());

  // In large-icon mode the same button shows the large picture, drawn when first needed.
  form->BarManager().Images().SetLargeIcons(true);
  EXPECT_EQ(control->Image().size(), QSize(32, 32));
  EXPECT_GT(form->BarManager().Images().LargeImages()->DrawnCount(), 0);
  form->BarManager().Images().SetLargeIcons(false);
}

}  // namespace
}  // namespace shelltest

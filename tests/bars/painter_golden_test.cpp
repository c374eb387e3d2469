// The toolbar and menu sheet of every look against checked-in images. A difference fails and
// writes the drawn sheet and a diff image (differing pixels in red) beside the test;
// BP_UPDATE_GOLDEN=1 rewrites the checked-in images instead.
#include "tests/bars/barsheets.h"
#include "tests/bars/golden_images.h"
#include "tests/bars/painter_canvas.h"

namespace {

using BarPainterGolden = PainterCanvas;

QFont SheetFont() {
  QFont font(testfonts::Proportional());
  font.setPixelSize(11);
  return font;
}

TEST_F(BarPainterGolden, ToolbarAndMenuOfEveryClassicLook) {
  const QFont font = SheetFont();
  for (const TGoldenLook& look : kClassicGoldenLooks) {
    ExpectGolden(ToolbarSheet(look.kind, font), QString(look.name) + "_toolbar");
    ExpectGolden(MenuSheet(look.kind, font), QString(look.name) + "_menu");
    ExpectGolden(MenuExtrasSheet(look.kind, font), QString(look.name) + "_menuextras");
  }
}

TEST_F(BarPainterGolden, ThemedToolbarAndMenuWithFusion) {
  const FusionThemes fusion;
  ExpectGolden(ToolbarSheet(TbxPainterKind::XP, SheetFont()), "themed_fusion_toolbar");
  ExpectGolden(MenuSheet(TbxPainterKind::XP, SheetFont()), "themed_fusion_menu");
  ExpectGolden(MenuExtrasSheet(TbxPainterKind::XP, SheetFont()), "themed_fusion_menuextras");
}

}  // namespace

// The toolbar and menu sheet of every look against checked-in images. A difference fails and
// writes the drawn sheet and a diff image (differing pixels in red) beside the test;
// BP_UPDATE_GOLDEN=1 rewrites the checked-in images instead.
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "barsext/look/thememanager.h"
#include "platform/qtvisualstyle.h"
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
  const struct {
    TbxPainterKind kind;
    const char* name;
  } looks[] = {{TbxPainterKind::Standard, "standard"},
               {TbxPainterKind::Enhanced, "enhanced"},
               {TbxPainterKind::Flat, "flat"},
               {TbxPainterKind::Office11, "office2003"}};
  for (const auto& look : looks) {
    ExpectGolden(ToolbarSheet(look.kind, font), QString(look.name) + "_toolbar");
    ExpectGolden(MenuSheet(look.kind, font), QString(look.name) + "_menu");
    ExpectGolden(MenuExtrasSheet(look.kind, font), QString(look.name) + "_menuextras");
  }
}

TEST_F(BarPainterGolden, ThemedToolbarAndMenuWithFusion) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  ASSERT_TRUE(fusion);
  TQtVisualStyle layer(fusion.get());
  InstallVisualStyle(&layer);
  CloseAllThemeHandles();
  ExpectGolden(ToolbarSheet(TbxPainterKind::XP, SheetFont()), "themed_fusion_toolbar");
  ExpectGolden(MenuSheet(TbxPainterKind::XP, SheetFont()), "themed_fusion_menu");
  ExpectGolden(MenuExtrasSheet(TbxPainterKind::XP, SheetFont()), "themed_fusion_menuextras");
  CloseAllThemeHandles();
  InstallVisualStyle(nullptr);
}

}  // namespace

// The toolbar and menu sheet of every look against checked-in images. A difference fails and
// writes the drawn sheet and a diff image (differing pixels in red) beside the test;
// BP_UPDATE_GOLDEN=1 rewrites the checked-in images instead.
#include <QDir>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "barsext/look/thememanager.h"
#include "platform/qtvisualstyle.h"
#include "tests/bars/barsheets.h"
#include "tests/bars/painter_canvas.h"

namespace {

using BarPainterGolden = PainterCanvas;

// Differing pixels in red over a faded copy of `expected`; empty when the images are equal.
QImage DiffImage(const QImage& expected, const QImage& actual) {
  if (expected.size() != actual.size()) return actual;
  QImage diff = expected.convertToFormat(QImage::Format_RGB32);
  bool differs = false;
  for (int y = 0; y < diff.height(); ++y)
    for (int x = 0; x < diff.width(); ++x) {
      const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
      differs |= e != a;
      diff.setPixel(x, y,
                    e != a ? qRgb(255, 0, 0)
                           : qRgb(128 + qGray(e) / 2, 128 + qGray(e) / 2, 128 + qGray(e) / 2));
    }
  return differs ? diff : QImage();
}

void ExpectGolden(const QImage& sheet, const QString& name) {
  const QString path = QString(BP_BARS_GOLDEN_DIR) + "/" + name + ".png";
  if (qEnvironmentVariableIntValue("BP_UPDATE_GOLDEN") == 1) {
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    return;
  }
  const QImage expected(path);
  ASSERT_FALSE(expected.isNull()) << "missing " << path.toStdString();
  const QImage diff = DiffImage(expected.convertToFormat(QImage::Format_RGB32),
                                sheet.convertToFormat(QImage::Format_RGB32));
  if (diff.isNull()) return;
  const QString out = QDir::current().filePath(name);
  sheet.save(out + ".actual.png");
  diff.save(out + ".diff.png");
  ADD_FAILURE() << name.toStdString() << " differs from its golden image; see " << out.toStdString()
                << ".diff.png";
}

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

// Toolbar windows of the flat and the enhanced look against checked-in images: a form with a bar
// docked at the top (three groups, a checked button, the mark) and one at the left (turned
// captions), and a floating bar with its caption, close button and frame.
#include <QPainter>

#include "tests/bars/golden_images.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

using BarWindowToolbarGolden = barstest::ToolbarForm;

TEST_F(BarWindowToolbarGolden, DockedAndFloatingBarsOfTheFlatAndEnhancedLooks) {
  form->resize(260, 150);
  TbxBar& top = MakeBar({"Один", "Два", "Три", "Четыре", "Пять", "Шесть"}, {2, 4});
  top.SetDockingStyle(dsTop);
  TbxBar& left = MakeBar({"Один", "Два"}, {1});
  left.SetDockingStyle(dsLeft);
  TbxBar& floating = MakeBar({"Один", "Два", "Три"}, {2});
  buttons[1]->SetButtonStyle(bsChecked);
  buttons[1]->SetDown(true);
  for (const auto& [style, name] : {std::pair{bmsFlat, "flat"}, {bmsEnhanced, "enhanced"}}) {
    manager->Look().SetStyle(style);
    floating.FloatClientWidth = 0;
    for (TbxBar* bar : {&top, &left, &floating}) bar->SetVisible(true);
    const QImage docked = form->grab().toImage();
    const QImage window = Grab(WindowOf(floating));
    QImage sheet(docked.width(), docked.height() + window.height() + 4, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, docked);
    painter.drawImage(0, docked.height() + 4, window);
    painter.end();
    ExpectGolden(sheet, QString("%1_toolbar_windows").arg(name));
    for (TbxBar* bar : {&top, &left, &floating}) bar->SetVisible(false);
  }
}

}  // namespace

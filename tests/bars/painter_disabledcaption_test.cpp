// A disabled menu item's caption in every look, on a light and a dark palette: drawn in the
// grey-text colour (embossed in the shadow colour by the standard and XP looks), never in the
// colour of an enabled caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "bars/model/managerlook.h"
#include "look/lookandfeel.h"
#include "look/office11colors.h"
#include "platform/style/syscolors.h"
#include "tests/bars/menus_fixture.h"

namespace barstest {
namespace {

// Qt's own light palette: its placeholder text is black at half opacity.
QPalette LightPalette() { return QPalette(QColor(239, 239, 239)); }

// A common dark palette; the placeholder text is white at half opacity, as Qt makes it.
QPalette DarkPalette() {
  QPalette palette(QColor(53, 53, 53), QColor(53, 53, 53));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
  }
  palette.setColor(QPalette::Base, QColor(42, 42, 42));
  palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
  return palette;
}

struct Look {
  const char* name;
  TbxBarManagerStyle style;
  TlkLookAndFeelKind kind;
  bool embossed;  // the standard and XP looks emboss a disabled caption
};

constexpr Look kLooks[] = {
    {"flat", bmsFlat, lfFlat, false},
    {"Office 2003", bmsOffice11, lfFlat, false},
    {"Office 2003 look and feel", bmsUseLookAndFeel, lfOffice11, false},
    {"XP", bmsXP, lfFlat, true},
    {"ultra flat look and feel", bmsUseLookAndFeel, lfUltraFlat, false},
    {"standard", bmsStandard, lfFlat, true},
    {"enhanced", bmsEnhanced, lfFlat, true},
};

int Grey(TColor color) {
  return (GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11) / 100;
}

class DisabledCaption : public ::testing::TestWithParam<QPalette (*)()> {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QApplication::setPalette(GetParam()());
    RecalcOffice11Resources();
  }
  void TearDown() override {
    QApplication::setPalette(saved_);
    RecalcOffice11Resources();
  }

 private:
  QPalette saved_;
};

TEST_P(DisabledCaption, IsTheGreyTextColourAndDiffersFromAnEnabledOne) {
  const TColor grey = GetSysColor(COLOR_GRAYTEXT);
  EXPECT_EQ(grey,
            QColorToColor(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)));
  EXPECT_GE(std::abs(Grey(grey) - Grey(GetSysColor(COLOR_BTNTEXT))), 60);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    MenuForm m(look.style);
    m.f.manager->Look().LookAndFeel().SetKind(look.kind);
    TbxBarSubItem* menuItem = m.f.Make<TbxBarSubItem>("View", "View");
    const std::vector<TbxBarButton*> buttons =
        m.Fill(menuItem->ItemLinks(), {"HIM HIM", "HIM HIM"});
    buttons[1]->SetEnabled(false);
    TbxBarSubMenuControl* menu = m.Open(menuItem->ItemLinks());
    const QImage shot = menu->grab().toImage();
    const TRect enabled = menu->ControlRect(*menuItem->ItemLinks().Items(0)->Control());
    const TRect disabled = menu->ControlRect(*menuItem->ItemLinks().Items(1)->Control());
    ASSERT_EQ(enabled.Height(), disabled.Height());
    const int down = disabled.Top - enabled.Top;
    const TColor ink = look.style == bmsOffice11 || look.kind == lfOffice11
                           ? Office11Colors().TextColor
                           : GetSysColor(COLOR_BTNTEXT);
    const TColor expected = look.embossed ? GetSysColor(COLOR_BTNSHADOW) : grey;
    // Where the enabled caption is fully inked, the disabled one shows its own colour.
    int stems = 0, greyStems = 0, inkedDisabled = 0;
    for (int y = enabled.Top; y < enabled.Bottom; ++y)
      for (int x = enabled.Left; x < enabled.Right; ++x) {
        if (QColorToColor(shot.pixelColor(x, y + down)) == ink) ++inkedDisabled;
        if (QColorToColor(shot.pixelColor(x, y)) != ink) continue;
        ++stems;
        greyStems += QColorToColor(shot.pixelColor(x, y + down)) == expected;
      }
    EXPECT_GT(stems, 10);
    EXPECT_EQ(greyStems, stems);
    EXPECT_EQ(inkedDisabled, 0);
    menu->CloseAndFree();
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, DisabledCaption, ::testing::Values(&LightPalette, &DarkPalette),
                         [](const auto& info) { return info.index == 0 ? "Light" : "Dark"; });

}  // namespace
}  // namespace barstest

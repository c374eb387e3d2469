// The form's Help button: shown while the manager asks for it, with the manager's glyph, and a
// click runs the manager's handler before opening its help context.
#include <QToolButton>

#include "tests/barsext/customizingform_fixture.h"
#include "tests/support/test_env.h"

namespace {

using barsexttest::CustomizingFormTest;

using CustomizingFormHelp = CustomizingFormTest;

TEST_F(CustomizingFormHelp, TheButtonShowsWhileTheManagerAsksWithItsGlyph) {
  EXPECT_TRUE(Open().HelpButton().isHidden());
  manager->SetShowHelpButton(true);
  QToolButton& help = formHost.Form()->HelpButton();
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(help.size(), QSize(24, 23));
  // Red with a green bottom-left pixel, which goes transparent.
  QImage glyph(16, 16, QImage::Format_RGB32);
  glyph.fill(Qt::red);
  glyph.setPixel(0, 15, qRgb(0, 255, 0));
  manager->SetHelpButtonGlyph(glyph);
  const QImage shown = help.icon().pixmap(16, 16).toImage();
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(0, 15).alpha(), 0);
  manager->SetShowHelpButton(false);
  EXPECT_TRUE(help.isHidden());

  // A form opened later follows the manager from the start.
  manager->SetShowHelpButton(true);
  manager->SetCustomizing(false);
  EXPECT_FALSE(Open().HelpButton().isHidden());
}

TEST_F(CustomizingFormHelp, AClickRunsTheHandlerThenOpensTheHelpContextUnlessItIsZero) {
  manager->SetShowHelpButton(true);
  for (int context : {0, 42}) {
    SCOPED_TRACE(context);
    testenv::Desktop().Clear();
    manager->Options.HelpContext = context;
    std::vector<size_t> helpShownAtHandler;
    manager->Events.OnHelpButtonClick = [&](TbxBarManager& sender) {
      EXPECT_EQ(&sender, manager);
      helpShownAtHandler.push_back(testenv::Desktop().helpShown.size());
    };
    Open().HelpButton().click();
    EXPECT_EQ(helpShownAtHandler, std::vector<size_t>{0});
    EXPECT_EQ(testenv::Desktop().helpShown,
              context ? std::vector<int>{context} : std::vector<int>{});
    manager->SetCustomizing(false);
  }
}

}  // namespace

// The main window comes back where it was left, frame for frame, maximized when it was, and
// never with its title bar off the screens.
#include <QApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QWindow>

#include "platform/settings/registry.h"
#include "project/settings/windowopt.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/qrect_printer.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// The main window's placement (frame's top-left, client size) when its native window is
// created. The window system puts the frame at the position only when the position is set
// before then; set later, it puts the client area there, one title bar lower at every start.
class PlacementAtCreation : public QObject {
 public:
  PlacementAtCreation() { qApp->installEventFilter(this); }
  ~PlacementAtCreation() override { qApp->removeEventFilter(this); }
  QRect placement;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated)
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TMainForm*>(widget) && widget->windowHandle() == watched)
          placement = QRect(widget->pos(), widget->size());
    return false;
  }
};

using testenv::WaitFor;

QRect Placement(const QWidget& form) { return QRect(form.pos(), form.size()); }

class WindowPlacementTest : public ShellTest {};

TEST_F(WindowPlacementTest, ComesBackWhereItWasAtEveryStart) {
  auto form = StartWithoutPages();
  form->move(120, 90);
  form->resize(640, 480);
  ASSERT_TRUE(WaitFor([&] { return form->geometry().size() == QSize(640, 480); }));
  const QRect left = Placement(*form);
  const QRect frame = form->frameGeometry();
  ASSERT_TRUE(Close(form));

  for (int start = 1; start <= 2; ++start) {
    PlacementAtCreation atCreation;
    form = StartWithoutPages();
    EXPECT_EQ(atCreation.placement, left) << "start " << start;
    EXPECT_EQ(form->frameGeometry(), frame) << "start " << start;
    ASSERT_TRUE(Close(form));
  }
}

TEST_F(WindowPlacementTest, MaximisedComesBackMaximisedAndGoesBackToItsNormalPlace) {
  auto form = StartWithoutPages();  // a first run: nothing stored yet
  form->move(150, 100);
  form->resize(600, 450);
  ASSERT_TRUE(WaitFor([&] { return form->geometry().size() == QSize(600, 450); }));
  const QRect normal = Placement(*form);
  form->showMaximized();
  ASSERT_TRUE(WaitFor([&] { return form->isMaximized(); }));
  ASSERT_TRUE(Close(form));

  for (int start = 1; start <= 2; ++start) {
    form = StartWithoutPages();
    EXPECT_TRUE(form->isMaximized()) << "start " << start;
    if (start == 2) {
      form->showNormal();
      WaitFor([&] { return Placement(*form) == normal; });
      EXPECT_EQ(Placement(*form), normal);
    }
    ASSERT_TRUE(Close(form));
  }
}

TEST_F(WindowPlacementTest, StoredWithItsTitleBarOffTheScreenComesBackCentred) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(std::string(kUserKey) + "\\MainForm", true));
    reg.WriteBool("Max", false);
    reg.WriteInteger("Left", 100);
    reg.WriteInteger("Top", -200);
    reg.WriteInteger("Height", 400);
    reg.WriteInteger("Width", 600);
    reg.WriteString("Path", "");
  }
  auto form = StartWithoutPages();
  QRect centred(QPoint(0, 0), QSize(600, 400));
  centred.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
  EXPECT_EQ(Placement(*form), centred);
  ASSERT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest

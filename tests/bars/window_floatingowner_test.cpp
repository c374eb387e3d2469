// A floating window shown before its owner form is shown again over the owner, transient for it,
// once the owner's window is on the screen, whatever other children the floating window has.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>

#include "bars/window/floatingowner.h"

namespace {

class ShowCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    shows += event->type() == QEvent::Show;
    return false;
  }
  int shows = 0;
};

TEST(FloatingOwner, AWindowShownBeforeItsOwnerIsShownAgainOverIt) {
  QWidget owner;
  owner.resize(300, 200);
  QWidget floating(&owner, Qt::Tool | Qt::FramelessWindowHint);
  floating.resize(60, 30);
  new QTimer(&floating);  // children of its own, as a bar window has
  ShowCounter counter;
  floating.installEventFilter(&counter);
  floating.show();
  KeepAboveOwnerOnceShown(floating);
  ASSERT_EQ(counter.shows, 1);

  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.shows == 2; }, 5000));
  EXPECT_TRUE(floating.isVisible());
  ASSERT_NE(floating.windowHandle(), nullptr);
  EXPECT_EQ(floating.windowHandle()->transientParent(), owner.windowHandle());
}

}  // namespace

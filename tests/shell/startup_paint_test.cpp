// The main window's start lays out its editing area before painting it: its left edge and width
// stay from its first paint to the end of the start.
#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <utility>

#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Changes of one widget's left edge or width once it was first painted.
class AreaWatch : public QObject {
 public:
  explicit AreaWatch(const char* name) : name_(name) { qApp->installEventFilter(this); }
  ~AreaWatch() override { qApp->removeEventFilter(this); }
  int paints = 0, sideChangesAfterPaint = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType() || object->objectName() != name_) return false;
    const QWidget& widget = *static_cast<QWidget*>(object);
    const std::pair<int, int> sides{widget.x(), widget.width()};
    if (event->type() == QEvent::Paint && paints++ == 0) paintedSides_ = sides;
    if (paints && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        sides != paintedSides_) {
      ++sideChangesAfterPaint;
      paintedSides_ = sides;
    }
    return false;
  }

 private:
  QString name_;
  std::pair<int, int> paintedSides_;
};

class StartupPaintTest : public ShellTest {};

TEST_F(StartupPaintTest, EditingAreaKeepsItsPlaceFromItsFirstPaint) {
  Launchers().clear();
  AreaWatch watch("Splitter1");
  auto form = Start();
  // What the start posted is laid out and painted.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  EXPECT_GE(watch.paints, 1);
  EXPECT_EQ(watch.sideChangesAfterPaint, 0);
  // The navigation pane is still collapsed while no project is open.
  EXPECT_LE(form->findChild<QTabWidget*>("NavPages")->width(), 2);
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest

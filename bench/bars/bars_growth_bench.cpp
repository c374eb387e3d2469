// Costs of the bar framework at one size and at ten times it, which must grow at most 12 times:
// resizing a floating toolbar of 40 and of 400 caption buttons by its bottom edge (a drag of 30
// moves, per move; goal also at most 1 ms a move with 40), Home then End in a shown menu of 200
// and of 2,000 links, and adding 200 and 2,000 links to a popup menu, beside a QMenu given as
// many actions (for information).
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bars/items/button.h"
#include "bars/menu/popupmenu.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/bar.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "bench/bars/barsbench.h"
#include "bench/support/benchsupport.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kRounds = 7, kMoves = 30, kGrowth = 10;
constexpr double kMaxGrowth = 12, kMoveGoalMs = 1;

QString CaptionOf(int index) { return QString("Кн %1").arg(index + 1); }

std::vector<TbxBarButton*> MakeButtons(QObject* owner, int count) {
  std::vector<TbxBarButton*> buttons;
  for (int i = 0; i < count; ++i) {
    auto* button = new TbxBarButton(owner);
    button->SetCaption(wintext::FromQt(CaptionOf(i)));
    button->SetPaintStyle(psCaption);
    buttons.push_back(button);
  }
  return buttons;
}

// The left button's events as the window gets them from the system.
void SendMouse(QWidget* window, QEvent::Type type, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(window, &event);
}

void SendKey(QWidget* window, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(window, &release);
}

struct TSizes {
  double small = 0, large = 0;  // seconds per step
};

// Prints both sizes' times and their growth, checked against its goal.
void GrowthRow(const std::string& what, const TSizes& sizes, int steps) {
  const double growth = sizes.large / sizes.small;
  bench::PrintRow(what, bench::Millis(sizes.small / steps), bench::Millis(sizes.large / steps),
                  growth);
  bench::CheckAtMost(what + ": growth for " + std::to_string(kGrowth) + " times the size", growth,
                     kMaxGrowth);
}

// A floating toolbar of caption buttons on one line, dragged taller by its bottom edge.
class TFloatingDrag {
 public:
  TFloatingDrag(TbxBarManager& manager, QWidget& form, TToolbarWindowHost& host, int buttons) {
    bar_ = manager.Bars().Add();
    for (TbxBarButton* button : MakeButtons(&form, buttons)) bar_->ItemLinks().AddItem(button);
    bar_->SetDockingStyle(dsNone);
    bar_->SetVisible(true);
    QApplication::processEvents();
    window_ = host.WindowOf(*bar_);
  }
  TbxBarControl* Window() const { return window_; }
  // One line again, then kMoves moves of the bottom edge 4 pixels further down each; the height
  // reached.
  int Drag() {
    bar_->FloatClientWidth = 32767;
    window_->FitFloatingSize();
    const QPoint edge(window_->width() / 2, window_->height() - 1);
    SendMouse(window_, QEvent::MouseButtonPress, edge);
    for (int i = 1; i <= kMoves; ++i)
      SendMouse(window_, QEvent::MouseMove, edge + QPoint(0, 4 * i));
    const int height = window_->height();
    SendMouse(window_, QEvent::MouseButtonRelease, edge + QPoint(0, 4 * kMoves));
    return height;
  }

 private:
  TbxBar* bar_ = nullptr;
  TbxBarControl* window_ = nullptr;
};

// A shown menu of `links` links, taller than the screen.
class TLongMenu {
 public:
  TLongMenu(TbxBarManager& manager, QWidget& form, int links) : popup_(&form, &manager) {
    for (TbxBarButton* button : MakeButtons(&form, links)) popup_.ItemLinks().AddItem(button);
    menu_ = new TbxBarSubMenuControl(manager, popup_.ItemLinks());
    menu_->SetRequestedPos({100, 0});
    menu_->ShowMenuWindow();
  }
  ~TLongMenu() { menu_->CloseAndFree(); }
  TbxBarSubMenuControl* Menu() const { return menu_; }
  void HomeEnd() {
    SendKey(menu_, Qt::Key_Home);
    SendKey(menu_, Qt::Key_End);
  }

 private:
  TbxBarPopupMenu popup_;
  TbxBarSubMenuControl* menu_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  TBarsBench bars(argc, argv);
  QWidget& form = bars.form;
  TbxBarManager* manager = bars.manager;
  TToolbarWindowHost host(
      *manager, [manager](TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); });
  if (!bars.ShowForm()) {
    std::fprintf(stderr, "the form does not show\n");
    return 1;
  }

  bench::PrintTitle("Growth for ten times the size, per step: at 1x, at 10x, growth",
                    "the same at one tenth of the size");

  TFloatingDrag small(*manager, form, host, 40), large(*manager, form, host, 400);
  if (!small.Window() || !large.Window() || small.Drag() <= 22 || large.Drag() <= 22) {
    std::fprintf(stderr, "the floating toolbars do not follow their bottom edge\n");
    return 1;
  }
  const bench::TPair drags = bench::Compare(
      bench::RunWarm, kRounds, [&] { small.Drag(); }, [&] { large.Drag(); });
  GrowthRow("floating toolbar of 40 / 400 buttons, bottom edge, per move",
            {drags.ours.seconds, drags.reference.seconds}, kMoves);
  bench::CheckMillis("a move with 40 buttons", drags.ours.seconds / kMoves, kMoveGoalMs);

  {
    TLongMenu shorter(*manager, form, 200), longer(*manager, form, 2000);
    longer.HomeEnd();
    if (!longer.Menu()->CanScrollUp() || longer.Menu()->CanScrollDown()) {
      std::fprintf(stderr, "End does not scroll the long menu to its end\n");
      return 1;
    }
    const bench::TPair keys = bench::Compare(
        bench::RunWarm, kRounds, [&] { shorter.HomeEnd(); }, [&] { longer.HomeEnd(); });
    GrowthRow("Home and End in a menu of 200 / 2,000 links",
              {keys.ours.seconds, keys.reference.seconds}, 1);
  }

  const std::vector<TbxBarButton*> items = MakeButtons(&form, 2000);
  std::vector<QAction*> actions;
  for (int i = 0; i < 2000; ++i) actions.push_back(new QAction(CaptionOf(i), &form));
  const auto addLinks = [&](int count) {
    return [&, count] {
      TbxBarPopupMenu popup(&form, manager);
      for (int i = 0; i < count; ++i) popup.ItemLinks().AddItem(items[i]);
    };
  };
  const auto addActions = [&](int count) {
    return [&, count] {
      QMenu menu;
      for (int i = 0; i < count; ++i) menu.addAction(actions[i]);
    };
  };
  const bench::TPair links = bench::Compare(bench::RunWarm, kRounds, addLinks(200), addLinks(2000));
  GrowthRow("adding 200 / 2,000 links to a popup menu",
            {links.ours.seconds, links.reference.seconds}, 1);
  const bench::TPair menus =
      bench::Compare(bench::RunWarm, kRounds, addActions(200), addActions(2000));
  bench::PrintRow("QMenu given 200 / 2,000 actions (info)", bench::Millis(menus.ours.seconds),
                  bench::Millis(menus.reference.seconds),
                  menus.reference.seconds / menus.ours.seconds);
  return bench::GoalsExitCode();
}

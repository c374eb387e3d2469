// The File menu of the main window clicked by a person: an XTest press on its title on the main
// menu bar to the menu painted and on the screen, beside a QMenuBar whose File QMenu holds the
// same captions, short cuts, separators and sub-menus, clicked in the same way. The two alternate;
// each menu closes again by a second click on its title. Needs an X display (xcb); elsewhere it
// says so and passes. Goal: at most 1.2 times the QMenu's.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cstdio>
#include <utility>
#include <vector>

#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "bench/support/windowsync.h"
#include "platform/keys/shortcut.h"
#include "platform/text/wintext.h"
#include "shell/commands/commanddesign.h"
#include "shell/mainform.h"
#include "shell/startwin/windowlife.h"
#include "shell/views/mainbars.h"

namespace {

constexpr int kRounds = 25;
constexpr double kGoalRatio = 1.2;
constexpr int kWaitMs = 5000;
// The two windows side by side, and a point of the screen below them.
const QRect kOurPlace(0, 0, 800, 600), kReferencePlace(800, 0, 800, 600);
const QPoint kAway(800, 700);

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The pointer to `at` (screen), then the left button pressed or released there.
void FakeButton(QPoint at, std::uint8_t type) {
  xcb_connection_t* c = Connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, at.x(), at.y(), 0);
  xcb_test_fake_input(c, type, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_flush(c);
}

bool ProcessUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > kWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

// Seconds from the press on `title` (screen) to the menu painted and on the screen; a click
// below the windows closes the menu again (on the title it would make the next press a double
// click). 0 when no menu painted in time.
double ClickToPainted(QPoint title, const bench::TPopupEvents& paints) {
  const int before = paints.paints;
  QElapsedTimer timer;
  timer.start();
  FakeButton(title, XCB_BUTTON_PRESS);
  const bool painted = ProcessUntil([&] { return paints.paints != before; });
  bench::WaitForWindowSystem();
  const double seconds = painted ? timer.nsecsElapsed() / 1e9 : 0;
  for (const auto& [at, type] : {std::pair{title, XCB_BUTTON_RELEASE},
                                 {kAway, XCB_BUTTON_PRESS},
                                 {kAway, XCB_BUTTON_RELEASE}}) {
    FakeButton(at, type);
    bench::WaitForWindowSystem();
    QCoreApplication::processEvents();
  }
  ProcessUntil([] { return !QApplication::activePopupWidget(); });
  QCoreApplication::processEvents();
  return seconds;
}

// The entries of the links: captions, short cuts, separators and (empty) sub-menus.
void AddEntries(QMenu& menu, const TbxBarItemLinks& links) {
  for (int i = 0; i < links.VisibleItemCount(); ++i) {
    const TbxBarItemLink& link = *links.VisibleItems(i);
    if (link.BeginGroup() && i > 0) menu.addSeparator();
    const QString caption = wintext::ToQt(link.Item()->Caption());
    if (dynamic_cast<const TCustombxBarSubItem*>(link.Item())) {
      menu.addMenu(caption);
      continue;
    }
    QAction* action = menu.addAction(caption);
    if (link.Item()->ShortCut())
      action->setShortcut(QKeySequence(wintext::ToQt(ShortCutToText(link.Item()->ShortCut()))));
  }
}

// The File title on the main menu bar, at its centre (screen); none when it is not shown.
QPoint FileTitle(TMainForm& form, TCustombxBarSubItem& file) {
  TbxBar* menuBar = form.Bars().Bar(kMainMenuBar);
  TbxBarControl* window = menuBar ? form.Bars().Windows().WindowOf(*menuBar) : nullptr;
  if (!window) return {};
  for (int i = 0; i < menuBar->ItemLinks().VisibleItemCount(); ++i) {
    const TbxBarItemLink& link = *menuBar->ItemLinks().VisibleItems(i);
    if (link.Item() == &file && link.Control())
      return window->mapToGlobal(window->GetItemRect(link.Control()).ToQRect().center());
  }
  return {};
}

// Shows the window at `place`, gives it the keyboard (no window manager does) and waits for it.
bool ShowActive(QWidget& window, QRect place) {
  window.setGeometry(place);
  window.show();
  if (!bench::WaitForExposed(window)) return false;
  window.activateWindow();
  return ProcessUntil([&] { return window.isActiveWindow(); });
}

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  bench::PrintTitle("The File menu clicked to painted, medians of " + std::to_string(kRounds),
                    "QMenuBar with a File QMenu of the same entries");
  if (!Connection()) {
    std::printf("  needs an X display: not measured here\n");
    return 0;
  }
  TMainForm form(std::vector<std::string>{});
  form.show();
  if (!ProcessUntil([&] { return form.Life().StartDone(); })) {
    std::fprintf(stderr, "the main window does not start\n");
    return 1;
  }
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (!screen.contains(kOurPlace.united(kReferencePlace)) || !screen.contains(kAway)) {
    std::fprintf(stderr, "the screen is smaller than 1600 x 701\n");
    return 1;
  }
  TCustombxBarSubItem* file = form.Bars().MenuOf("File");
  QMainWindow reference;
  if (!file || !ShowActive(form, kOurPlace)) {
    std::fprintf(stderr, "the main window or its File menu does not show\n");
    return 1;
  }
  QMenu* referenceFile = reference.menuBar()->addMenu(wintext::ToQt(file->Caption()));
  AddEntries(*referenceFile, file->ItemLinks());
  if (!ShowActive(reference, kReferencePlace)) {
    std::fprintf(stderr, "the reference window does not show\n");
    return 1;
  }
  const QPoint ours = FileTitle(form, *file);
  const QPoint theirs = reference.menuBar()->mapToGlobal(
      reference.menuBar()->actionGeometry(referenceFile->menuAction()).center());

  const bench::TPopupEvents paints;
  std::vector<double> oursTimes, referenceTimes, ratios;
  for (int i = 0; i < kRounds; ++i) {
    const double first = ClickToPainted(i % 2 ? theirs : ours, paints);
    const double second = ClickToPainted(i % 2 ? ours : theirs, paints);
    const double a = i % 2 ? second : first, b = i % 2 ? first : second;
    if (a == 0 || b == 0) {
      std::fprintf(stderr, "a click opened no menu (%s)\n", a == 0 ? "ours" : "the reference");
      return 1;
    }
    oursTimes.push_back(a);
    referenceTimes.push_back(b);
    ratios.push_back(a / b);
  }
  bench::TPair pair;
  pair.ours.seconds = bench::Median(oursTimes);
  pair.reference.seconds = bench::Median(referenceTimes);
  pair.ratio = bench::Median(ratios);
  bench::PrintCheckedMillisRow("click to painted", pair, kGoalRatio);
  return bench::GoalsExitCode();
}

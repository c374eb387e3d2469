// Opening a flat menu of 30 links (the window made, laid out, placed, shown, exposed by the window
// system and painted once, then closed) beside a QMenu of 30 actions with the same captions,
// short cuts, check marks and separators popping up the same way. A paint counts once the window
// system has it; a run whose openings were not all exposed and painted fails. Goals: one opening
// under 2 ms offscreen, and faster than the QMenu's. On a display an opening waits for the window
// system to map, expose and take the paint (the QMenu's takes about 9 ms on Xvfb): there the
// opening's own time is shown, and the QMenu's is its goal.
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <cstdio>
#include <vector>

#include "bars/items/button.h"
#include "bars/menu/popupmenu.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bench/bars/barsbench.h"
#include "bench/support/benchsupport.h"
#include "bench/support/windowsync.h"
#include "platform/keys/shortcut.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kLinks = 30, kOpenings = 50, kRounds = 15;
constexpr double kGoalMs = 2.0, kGoalRatio = 1.0;
const QPoint kAt(100, 100);

QString CaptionOf(int index) { return QString("Команда меню %1").arg(index + 1); }
bool Checked(int index) { return index % 3 == 1; }
bool BeginsGroup(int index) { return index % 5 == 0 && index > 0; }
TShortCut ShortCutOf(int index) { return index % 4 == 0 ? ShortCut('A' + index / 4, ssCtrl) : 0; }

void FillPopup(TbxBarPopupMenu& popup, QObject* owner) {
  for (int i = 0; i < kLinks; ++i) {
    auto* button = new TbxBarButton(owner);
    button->SetCaption(wintext::FromQt(CaptionOf(i)));
    button->SetShortCut(ShortCutOf(i));
    if (Checked(i)) {
      button->SetButtonStyle(bsChecked);
      button->SetDown(true);
    }
    popup.ItemLinks().AddItem(button)->SetBeginGroup(BeginsGroup(i));
  }
}

std::vector<QAction*> MakeActions(QObject* owner) {
  std::vector<QAction*> actions;
  for (int i = 0; i < kLinks; ++i) {
    if (BeginsGroup(i)) {
      auto* separator = new QAction(owner);
      separator->setSeparator(true);
      actions.push_back(separator);
    }
    auto* action = new QAction(CaptionOf(i), owner);
    if (ShortCutOf(i)) action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i / 4)));
    action->setCheckable(Checked(i));
    action->setChecked(Checked(i));
    actions.push_back(action);
  }
  return actions;
}

// Openings of either side that were not exposed and painted before they closed.
int unpainted = 0;

// Waits for the popup opened since the counts to be exposed and painted; counts it when not.
void WaitForPainted(const bench::TPopupEvents& events, int exposes, int paints) {
  if (!bench::WaitForPopupPainted(events, exposes, paints)) ++unpainted;
}

// Opens the links' menu, waits for its first paint and closes it; the number of links it showed.
int OpenAndClose(TbxBarManager& manager, TbxBarItemLinks& links,
                 const bench::TPopupEvents& events) {
  const int exposes = events.exposes, paints = events.paints;
  auto* menu = new TbxBarSubMenuControl(manager, links);
  menu->SetRequestedPos(kAt);
  menu->ShowMenuWindow();
  WaitForPainted(events, exposes, paints);
  const int shown = menu->GetVisibleCount();
  menu->CloseAndFree();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  TBarsBench bars(argc, argv);
  QWidget& form = bars.form;
  TbxBarManager* manager = bars.manager;
  TbxBarPopupMenu popup(&form, manager);
  FillPopup(popup, &form);
  const std::vector<QAction*> actions = MakeActions(&form);
  if (!bars.ShowForm()) {
    std::fprintf(stderr, "the form does not show\n");
    return 1;
  }

  const bench::TPopupEvents events;
  const auto ours = [&] {
    for (int i = 0; i < kOpenings; ++i) OpenAndClose(*manager, popup.ItemLinks(), events);
  };
  const auto reference = [&] {
    for (int i = 0; i < kOpenings; ++i) {
      const int exposes = events.exposes, paints = events.paints;
      auto* menu = new QMenu(&form);
      for (QAction* action : actions) menu->addAction(action);
      menu->popup(kAt);
      WaitForPainted(events, exposes, paints);
      menu->close();
      delete menu;
    }
  };
  const int shown = OpenAndClose(*manager, popup.ItemLinks(), events);
  if (shown != kLinks) {
    std::fprintf(stderr, "the menu window shows %d of its %d links\n", shown, kLinks);
    return 1;
  }
  const int exposesBefore = events.exposes, paintsBefore = events.paints;
  const bench::TPair pair = bench::Compare(bench::RunWarm, kRounds, ours, reference);
  bench::PrintTitle("Opening a flat menu of 30 links", "QMenu of 30 actions");
  bench::PrintMillisRow("50 openings", pair);
  std::printf("  %d openings: %d exposes, %d paints of the menus\n", 2 * kRounds * kOpenings,
              events.exposes - exposesBefore, events.paints - paintsBefore);
  if (unpainted > 0) {
    std::fprintf(stderr, "%d openings closed before they were exposed and painted\n", unpainted);
    return 1;
  }
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    bench::CheckMillis("one opening", pair.ours.seconds / kOpenings, kGoalMs);
  bench::CheckGoal("openings", pair.ratio, kGoalRatio);
  return bench::GoalsExitCode();
}

// Dropping down the font-name item on a shown toolbar (the list prepared with every family's
// width, placed, shown, painted once and closed) beside a QFontComboBox of the same families
// popping up its list, painting it once and closing it, in turns in the same run. Goal: ours not
// slower.
#include <QAbstractItemView>
#include <QApplication>
#include <QFontComboBox>
#include <cstdio>

#include "bars/controls/combocontrol.h"
#include "bars/controls/dropdownlist.h"
#include "bars/controls/framework.h"
#include "bars/dock/dockcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/startup.h"
#include "bench/support/benchsupport.h"
#include "platform/style/syscolors.h"
#include "platform/text/wintext.h"
#include "platform/windows/alignlayout.h"

namespace {

constexpr int kOpenings = 20, kRounds = 15;
constexpr double kGoal = 1.0;

// Deferred deletions normally wait for an event loop, which the timed loops do not run between
// openings. Sending them here frees such objects within the opening that left them, so they do not
// pile up.
void DeleteClosedLists() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, whose constructor picks the platform plugin.
  bench::UseQuietOffscreenPlatform();
  QApplication app(argc, argv);
  QApplication::setPalette(ClassicPalette());
  const TbxBarFramework framework;
  const TbxBarExtItems extended;
  QWidget form;
  form.setGeometry(100, 100, 600, 400);
  auto* manager = new TbxBarManager(&form);
  auto* layout = new TAlignLayout(&form);
  layout->AddWidget(new TbxDockControl(&form, dsTop, manager), TAlign::Top);
  TToolbarWindowHost host(
      *manager, [manager](TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); });
  auto* fonts = new TbxBarFontNameCombo(&form);
  fonts->SetCaption(wintext::FromQt("Шрифт:"));
  TbxBar& bar = *manager->Bars().Add();
  bar.SetCaption(wintext::FromQt("Формат"));
  bar.ItemLinks().AddItem(fonts);
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  form.show();
  QApplication::processEvents();
  // The cast gives null both for a missing control and for one of another type, so a single check
  // covers both.
  auto* control = qobject_cast<TCustombxBarComboControl*>(bar.ItemLinks().Items(0)->Control());
  if (!control) {
    std::fprintf(stderr, "the font-name item is not shown\n");
    return 1;
  }

  QFontComboBox reference(&form);
  reference.setGeometry(10, 200, 160, 24);
  // The same row limit on both sides keeps the popups comparable in what they lay out and paint.
  reference.setMaxVisibleItems(fonts->DropDownCount);
  reference.show();
  QStringList ourFamilies;
  for (const std::string& name : fonts->Items()) ourFamilies << wintext::ToQt(name);
  QStringList theirFamilies;
  for (int i = 0; i < reference.count(); ++i) theirFamilies << reference.itemText(i);
  // The same names, each list in its own order: the two sort foundry suffixes ("[urw]") apart.
  ourFamilies.sort();
  theirFamilies.sort();
  // Equal sorted lists also have equal counts, repeated names included, so past this point both
  // sides hold the same number of families.
  if (ourFamilies != theirFamilies) {
    std::fprintf(stderr, "the families differ: %lld here, %lld in the QFontComboBox\n",
                 static_cast<long long>(ourFamilies.size()),
                 static_cast<long long>(theirFamilies.size()));
    return 1;
  }
  // Both sides start from the middle of their list: with 101 families that is index 50. The names
  // there may differ, as the orders do. The empty check keeps index 0 of an empty list from being
  // read.
  fonts->SetText(fonts->Items().empty() ? "" : fonts->Items()[fonts->Items().size() / 2]);
  reference.setCurrentIndex(reference.count() / 2);

  // Ours goes first and the QFontComboBox second. With 20 openings a run and 15 rounds, each side
  // is timed over 300 openings.
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        for (int i = 0; i < kOpenings; ++i) {
          control->SetDroppedDown(true);
          // Grabbing renders the list into a pixmap at once, so the paint falls inside the timed
          // run without waiting for an expose.
          fonts->ListBox().grab();
          control->SetDroppedDown(false);
          DeleteClosedLists();
        }
      },
      [&] {
        for (int i = 0; i < kOpenings; ++i) {
          reference.showPopup();
          // The view's window is the popup's top-level container, so its frame is painted along
          // with the list.
          reference.view()->window()->grab();
          reference.hidePopup();
          DeleteClosedLists();
        }
      });
  bench::PrintTitle("Dropping down the font-name item", "QFontComboBox popup");
  bench::PrintMillisRow("20 drop-downs, paint, close", pair);
  std::printf("%lld families\n", static_cast<long long>(ourFamilies.size()));
  bench::CheckGoal("font drop-down", pair.ratio, kGoal);
  return bench::GoalsExitCode();
}

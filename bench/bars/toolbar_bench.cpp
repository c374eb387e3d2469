// Repainting a shown toolbar of 40 caption buttons, docked at the top of a plain form in the flat
// look, beside a QToolBar of 40 text actions with the same captions at the top of a plain form of
// the same size. Each repaint counts once the window system has it (on xcb: the server answered
// after it). Goals: one repaint under 2 ms, and faster than the QToolBar's. The same QToolBar
// in the top toolbar area of a QMainWindow, where Qt repaints the main window's toolbar area
// with it, is timed for information.
#include <QApplication>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bars/controls/framework.h"
#include "bars/dock/dockcontrol.h"
#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "bench/support/benchsupport.h"
#include "bench/support/windowsync.h"
#include "platform/style/syscolors.h"
#include "platform/text/wintext.h"
#include "platform/windows/alignlayout.h"

namespace {

constexpr int kButtons = 40, kRepaints = 200, kRounds = 15;
constexpr double kGoalMs = 2.0, kGoalRatio = 1.0;

QString CaptionOf(int index) { return QString("Кн %1").arg(index + 1); }

void AddActions(QToolBar& toolbar) {
  toolbar.setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (int i = 0; i < kButtons; ++i) toolbar.addAction(CaptionOf(i));
}

std::function<void()> Repaints(QWidget& widget) {
  return [&widget] {
    for (int i = 0; i < kRepaints; ++i) {
      widget.repaint();
      bench::WaitForWindowSystem();
    }
  };
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setPalette(ClassicPalette());
  const TbxBarFramework framework;

  QWidget form;
  form.resize(2400, 200);  // room for the whole bar; fitted below
  auto* manager = new TbxBarManager(&form);
  manager->Look().SetStyle(bmsFlat);
  auto* layout = new TAlignLayout(&form);
  layout->AddWidget(new TbxDockControl(&form, dsTop, manager), TAlign::Top);
  TToolbarWindowHost host(
      *manager, [manager](TbxBarDockingStyle style) { return manager->Docks().EdgeDock(style); });
  TbxBar& bar = *manager->Bars().Add();
  bar.SetCaption(wintext::FromQt("Стандартная"));
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new TbxBarButton(&form);
    button->SetCaption(wintext::FromQt(CaptionOf(i)));
    button->SetPaintStyle(psCaption);
    bar.ItemLinks().AddItem(button);
  }
  bar.SetDockingStyle(dsTop);
  bar.SetVisible(true);
  form.show();

  QApplication::processEvents();
  TbxBarControl* ours = host.WindowOf(bar);
  if (!ours) {
    std::fprintf(stderr, "the toolbar window is missing\n");
    return 1;
  }

  QWidget plainForm;
  auto* inPlainForm = new QToolBar("Стандартная");
  AddActions(*inPlainForm);
  auto* column = new QVBoxLayout(&plainForm);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(inPlainForm);
  column->addStretch();
  QMainWindow mainWindow;
  QToolBar* inMainWindow = mainWindow.addToolBar("Стандартная");
  AddActions(*inMainWindow);
  const int formWidth =
      std::max({ours->width(), inPlainForm->sizeHint().width(), inMainWindow->sizeHint().width()});
  form.resize(formWidth, 200);
  plainForm.resize(formWidth, 200);
  plainForm.show();

  mainWindow.resize(formWidth, 200);
  mainWindow.show();
  if (!bench::WaitForExposed(form) || !bench::WaitForExposed(plainForm) ||
      !bench::WaitForExposed(mainWindow)) {
    std::fprintf(stderr, "a window does not show\n");
    return 1;
  }
  if (ours->Truncated()) {
    std::fprintf(stderr, "the toolbar window is cut short\n");
    return 1;
  }

  const bench::TPair plain =
      bench::Compare(bench::RunWarm, kRounds, Repaints(*ours), Repaints(*inPlainForm));
  const bench::TPair inMain =
      bench::Compare(bench::RunWarm, kRounds, Repaints(*ours), Repaints(*inMainWindow));
  bench::PrintTitle("Repainting a flat toolbar of 40 buttons",
                    "QToolBar of 40 actions at the top of a plain form of the same size");
  bench::PrintMillisRow("200 repaints", plain);
  bench::PrintMillisRow("200 repaints, the QToolBar in a QMainWindow (info)", inMain);
  bench::CheckMillis("one repaint", plain.ours.seconds / kRepaints, kGoalMs);
  bench::CheckGoal("repaints", plain.ratio, kGoalRatio);
  return bench::GoalsExitCode();
}

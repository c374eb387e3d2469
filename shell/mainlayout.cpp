/*
 * Builds the main window's widgets and returns raw pointers to those that other code needs. A
 * horizontal splitter holds the navigation tabs and a vertical splitter, which stacks the source
 * tabs above the message tabs. Qt's parent chain owns the widgets, so the struct deletes nothing
 * and its copies point to the same ones. BuildPanes comes first, because SetNavWidth works on its
 * splitter; a copy taken before AddStatusPanels keeps null panel pointers.
 */
#include "shell/mainlayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/preview/previewsheet.h"
#include "shell/projtree.h"
#include "shell/views/imagepreview.h"

namespace {

// A tab page holding one control, edge to edge, beside an optional one.
QWidget* Sheet(const char* name, QWidget* control, QWidget* beside = nullptr) {
  // Created without a parent; the addTab call in BuildPanes hands it to a tab widget, while the
  // layout makes the controls its children.
  auto* sheet = new QWidget;
  sheet->setObjectName(name);
  auto* layout = new QHBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(control);
  // Zero stretch and top alignment keep the side control at its own size, leaving the rest to the
  // main one.
  if (beside) layout->addWidget(beside, 0, Qt::AlignTop);
  return sheet;
}

}  // namespace

TMainLayout TMainLayout::BuildPanes(QMainWindow& window) {
  TMainLayout l;
  l.MainSplitter = new QSplitter(Qt::Horizontal, &window);
  l.MainSplitter->setObjectName("MainSplitter");

  l.NavPages = new QTabWidget(l.MainSplitter);
  l.NavPages->setObjectName("NavPages");
  l.NavPages->setMinimumWidth(2);  // collapsed while no project is open
  l.DiskSheet = new QWidget;
  l.DiskSheet->setObjectName("DiskSheet");
  l.ProjSheet = new QWidget;
  l.ProjSheet->setObjectName("ProjSheet");
  auto* projLayout = new QVBoxLayout(l.ProjSheet);
  projLayout->setContentsMargins(0, 0, 0, 0);
  l.ProjTree = new TProjTree(l.ProjSheet);
  l.ImgPan = new TImagePreview(l.ProjSheet);
  l.ImgPan->hide();
  projLayout->addWidget(l.ProjTree);
  projLayout->addWidget(l.ImgPan);
  // The order of these two calls fixes the tab numbers 0 and 1 that are used to hide them below.
  l.NavPages->addTab(l.DiskSheet, "Disk");
  l.NavPages->addTab(l.ProjSheet, "Project Tree");
  l.NavPages->setTabVisible(0, false);
  l.NavPages->setTabVisible(1, false);

  // Second child of MainSplitter, hence index 1 in the stretch call at the end and in SetNavWidth.
  auto* rightSplitter = new QSplitter(Qt::Vertical, l.MainSplitter);
  rightSplitter->setObjectName("Splitter1");
  l.ParentPages = new QTabWidget(rightSplitter);
  l.ParentPages->setObjectName("ParentPages");
  l.EditPages = new QTabWidget;
  l.EditPages->setObjectName("EditPages");
  l.EditPages->setTabPosition(QTabWidget::South);
  QWidget* editPage = Sheet("EditPage", l.EditPages);
  l.Preview = new TPreviewSheet;
  l.ParentPages->addTab(editPage, "Source");
  l.ParentPages->addTab(l.Preview, "Preview");

  l.ConPages = new QTabWidget(rightSplitter);
  l.ConPages->setObjectName("ConPages");
  l.ConPages->setTabPosition(QTabWidget::West);
  l.ConPages->setMinimumHeight(64);
  l.ConPages->setMaximumHeight(200);
  auto* consoleSheet = new QWidget;
  consoleSheet->setObjectName("ConsoleSheet");
  l.MessList = new QListWidget;
  l.MessList->setObjectName("MessList");
  l.MessList->setUniformItemSizes(true);  // long reports lay out in one step
  l.ClearMessages = new QPushButton("Clear");
  l.ClearMessages->setObjectName("ClearMessBtn");
  QWidget* messSheet = Sheet("MessSheet", l.MessList, l.ClearMessages);
  l.ConPages->addTab(consoleSheet, "Console");
  l.ConPages->addTab(messSheet, "Messages");
  // A tab widget selects the first tab added, which would be the console, so the messages have to
  // be chosen explicitly.
  l.ConPages->setCurrentWidget(messSheet);
  // Extra space goes to the source tabs here and to the right-hand side below, so enlarging the
  // window mainly enlarges the editor.
  rightSplitter->setStretchFactor(0, 1);
  l.MainSplitter->setStretchFactor(1, 1);
  return l;
}

void TMainLayout::AddStatusPanels(QMainWindow& window) {
  // The count must agree with the size of StatusPanels.
  static const int kPanelWidths[4] = {50, 75, 75, 50};
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new QLabel(&window);
    StatusPanels[i]->setMinimumWidth(kPanelWidths[i]);
    if (i == 0) StatusPanels[i]->setAlignment(Qt::AlignCenter);
    // Only the last panel stretches, taking the width that the others leave.
    window.statusBar()->addWidget(StatusPanels[i], i == 3 ? 1 : 0);
  }
  window.statusBar()->setObjectName("StatusBar");
}

void TMainLayout::SetNavWidth(int width) {
  QList<int> sizes = MainSplitter->sizes();
  // The total is kept, so the right side gives or takes the difference: sizes 200 and 800 with
  // width 250 become 250 and 750. The right side is never asked to go below 100: width 950
  // requests 950 and 100, and the splitter fits the two to its real width.
  const int total = sizes.value(0) + sizes.value(1);
  MainSplitter->setSizes({width, std::max(total - width, 100)});
}

/*
 * Creates the toolbars from the bar table and fills them with the commands' actions, which must
 * therefore exist already. The bars are kept by name, and ArrangeTopRows later breaks the top ones
 * into rows.
 */
#include "shell/commands/commandbars.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>
#include <algorithm>

#include "platform/wintext.h"
#include "shell/commands/barshowing.h"
#include "shell/commands/commandactions.h"
#include "shell/commands/commandlayout.h"
#include "shell/guard.h"

TCommandBars::TCommandBars(QMainWindow& window, const TCommandActions& actions,
                           std::function<void(int)> editorModeChosen)
    : window_(window) {
  for (const TBarDef& def : BarTable()) {
    auto* bar = new QToolBar(wintext::ToQt(def.Caption), &window);
    bar->setObjectName(QString::fromStdString(def.Name));
    for (const std::string& item : def.Items) {
      if (item == "HLComboDX") {
        modeBox_ = AddEditorModeBox(bar, editorModeChosen);
      } else {
        bar->addAction(actions.Action(item));
      }
    }
    window.addToolBar(def.Left ? Qt::LeftToolBarArea : Qt::TopToolBarArea, bar);
    // Comes after the items, because it hides a bar that has no buttons; the bar owns it.
    new TBarShowing(bar);
    bars_[def.Name] = bar;
  }
}

QComboBox* TCommandBars::AddEditorModeBox(QToolBar* bar, std::function<void(int)> chosen) {
  auto* box = new QComboBox(bar);
  box->setObjectName("HLComboDX");
  for (const std::string& mode : EditorModeItems()) box->addItem(wintext::ToQt(mode));
  // The first item added became the current one; this leaves the box blank until a mode is set.
  box->setCurrentIndex(-1);
  auto* caption = new QLabel(QStringLiteral("Editor Mode:"), bar);
  caption->setObjectName("HLComboLbl");
  bar->addWidget(caption);
  bar->addWidget(box);
  // Qt emits activated for the user's choice only, so setting the item in code does not call back.
  QObject::connect(box, &QComboBox::activated, &window_,
                   [chosen](int item) { RunGuarded([&] { chosen(item); }); });
  return box;
}

void TCommandBars::ArrangeTopRows(int width) const {
  const int spacing = std::max(window_.layout()->spacing(), 0) + 4;
  int used = 0;
  bool rowTaken = false;  // by a whole-row bar
  for (const TBarDef& def : BarTable()) {
    if (def.Left) continue;
    QToolBar* bar = bars_.at(def.Name);
    const int need = bar->isHidden() ? 0 : bar->sizeHint().width() + spacing;
    // At width 800, bars needing 300, 400 and 200 put the third on a new row, as 900 exceeds 800.
    // With used at 0 no break is made, so an overwide bar leaves no empty row before it.
    if (rowTaken || (used > 0 && (def.WholeRow || used + need > width))) {
      window_.addToolBarBreak(Qt::TopToolBarArea);
      used = 0;
    }
    window_.addToolBar(Qt::TopToolBarArea, bar);
    used += need;
    rowTaken = def.WholeRow;
  }
}

QToolBar* TCommandBars::Bar(const std::string& name) const {
  auto it = bars_.find(name);
  return it == bars_.end() ? nullptr : it->second;
}

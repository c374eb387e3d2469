#include "shell/commands/barshowing.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>

TBarShowing::TBarShowing(QToolBar* bar) : QObject(bar), bar_(bar) {
  setObjectName("BarShowing");
  bar->installEventFilter(this);
  Apply();
}

TBarShowing* TBarShowing::Of(QToolBar* bar) {
  return bar->findChild<TBarShowing*>("BarShowing", Qt::FindDirectChildrenOnly);
}

void TBarShowing::SetShown(QToolBar* bar, bool shown) {
  TBarShowing* showing = Of(bar);
  showing->shown_ = shown;
  showing->Apply();
}

bool TBarShowing::Shown(QToolBar* bar) {
  TBarShowing* showing = Of(bar);
  if (!bar->actions().isEmpty()) showing->shown_ = !bar->isHidden();
  return showing->shown_;
}

// An empty bar is also left out of the window's own bar menu.
void TBarShowing::Apply() {
  const bool hasButtons = !bar_->actions().isEmpty();
  bar_->toggleViewAction()->setVisible(hasButtons);
  bar_->setVisible(shown_ && hasButtons);
}

bool TBarShowing::eventFilter(QObject* watched, QEvent* event) {
  const bool added = event->type() == QEvent::ActionAdded;
  if (added || event->type() == QEvent::ActionRemoved) {
    // The list has already changed; a bar that had buttons before shows the user's choice.
    const qsizetype before = bar_->actions().size() + (added ? -1 : 1);
    if (before > 0) shown_ = !bar_->isHidden();
    Apply();
  }
  return QObject::eventFilter(watched, event);
}

#include "shell/commands/barshowing.h"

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
  if (TBarShowing* showing = Of(bar)) {
    showing->shown_ = shown;
    showing->Apply();
  } else {
    bar->setVisible(shown);
  }
}

bool TBarShowing::Shown(QToolBar* bar) {
  TBarShowing* showing = Of(bar);
  if (!showing) return !bar->isHidden();
  if (!bar->actions().isEmpty()) showing->shown_ = !bar->isHidden();
  return showing->shown_;
}

void TBarShowing::Apply() { bar_->setVisible(shown_ && !bar_->actions().isEmpty()); }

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

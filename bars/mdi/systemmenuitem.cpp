#include "bars/mdi/systemmenuitem.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>

#include "bars/button.h"
#include "bars/link.h"
#include "bars/links.h"
#include "platform/qtkeys.h"
#include "platform/wintext.h"

namespace {

TShortCut ShortCutOf(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return 0;
  const QKeyCombination combination = sequence[0];
  TKeyCode key = 0;
  if (!QtKeyToVirtualKey(combination.key(), combination.keyboardModifiers(), key)) return 0;
  return ShortCut(key, ShiftStateFromQt(combination.keyboardModifiers()));
}

}  // namespace

TSystemMenuSubItem::TSystemMenuSubItem(QObject* owner, QMdiSubWindow& child)
    : TbxBarSubItem(owner), child_(&child) {
  Rebuild();
}

TSystemMenuSubItem::~TSystemMenuSubItem() { FreeMadeItems(); }

void TSystemMenuSubItem::FreeMadeItems() {
  for (QPointer<TbxBarItem>& item : madeItems_) delete item.data();
  madeItems_.clear();
}

void TSystemMenuSubItem::Rebuild() {
  FreeMadeItems();
  if (child_ && child_->systemMenu()) FillFrom(*child_->systemMenu(), ItemLinks());
}

void TSystemMenuSubItem::Click() {
  Rebuild();
  TbxBarSubItem::Click();
}

void TSystemMenuSubItem::FillFrom(const QMenu& menu, TbxBarItemLinks& links) {
  bool beginGroup = false;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      beginGroup = true;
      continue;
    }
    if (!action->isVisible()) continue;
    TbxBarItem* item = nullptr;
    if (QMenu* subMenu = action->menu()) {
      auto* sub = new TbxBarSubItem(parent());
      madeItems_.emplace_back(sub);
      FillFrom(*subMenu, sub->ItemLinks());
      item = sub;
    } else {
      auto* button = new TbxBarButton(parent());
      madeItems_.emplace_back(button);
      if (action->isCheckable() && action->isChecked()) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
      }
      const QPointer<QAction> target(action);
      button->OnClick = [target](TbxBarItem&) {
        if (target) target->trigger();
      };
      button->SetShortCut(ShortCutOf(action->shortcut()));
      item = button;
    }
    // A tab splits the caption from the short-cut text.
    item->SetCaption(wintext::FromQt(action->text().section(QLatin1Char('\t'), 0, 0)));
    item->SetEnabled(action->isEnabled());
    TbxBarItemLink* link = links.AddItem(item);
    link->SetBeginGroup(beginGroup);
    beginGroup = false;
  }
}

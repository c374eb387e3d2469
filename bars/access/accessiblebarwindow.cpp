/*
 * Presents a bar window to assistive technology as a list of children rebuilt from the bar's links
 * on every request. childCount, child, indexOfChild and childAt go through Children(), so they
 * agree on order as long as the bar does not change between calls. Item interfaces come from Qt's
 * cache by their control, whereas separators have no object to be found by and are kept in
 * separators_. That map holds registry ids, which this class must delete itself.
 */
#include "bars/access/accessiblebarwindow.h"

#include "bars/access/accessibleseparator.h"
#include "bars/controls/itemcontrol.h"
#include "bars/customize/quickcontrol.h"
#include "bars/items/itemnames.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/window/toolbarcontrol.h"
#include "platform/text/wintext.h"

TbxAccessibleBarWindow::TbxAccessibleBarWindow(TCustombxBarControl& window)
    : QAccessibleWidget(&window) {}

TbxAccessibleBarWindow::~TbxAccessibleBarWindow() {
  // Qt's registry holds the separators by id and has no object whose end would remove them, so
  // they are deleted here.
  for (const auto& [control, id] : separators_) QAccessible::deleteAccessibleInterface(id);
}

TCustombxBarControl& TbxAccessibleBarWindow::Bar() const {
  return static_cast<TCustombxBarControl&>(*widget());
}

namespace {

// The toolbar whose quick customization the window is; nullptr for other windows.
TbxBarControl* QuickOwner(const TCustombxBarControl& window) {
  const auto* quick = dynamic_cast<const TbxBarQuickControl*>(&window);
  return quick ? quick->OwnerBarControl() : nullptr;
}

}  // namespace

QAccessible::Role TbxAccessibleBarWindow::role() const {
  // The menu test comes first, so a quick customization window reads as a popup menu although it
  // belongs to a toolbar.
  if (Bar().IsMenuWindow() || Bar().IsQuickCustomizing()) return QAccessible::PopupMenu;
  const auto* toolbar = qobject_cast<const TbxBarControl*>(&Bar());
  return toolbar && toolbar->Bar().IsMainMenu() ? QAccessible::MenuBar : QAccessible::ToolBar;
}

QString TbxAccessibleBarWindow::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return QAccessibleWidget::text(t);
  // Quick customization drops down from its toolbar's mark and goes by the toolbar's name.
  if (const TbxBarControl* owner = QuickOwner(Bar())) return wintext::ToQt(owner->Bar().Caption());
  if (const auto* toolbar = qobject_cast<const TbxBarControl*>(&Bar()))
    return wintext::ToQt(toolbar->Bar().Caption());
  // A menu window has no caption of its own here and takes that of the control that opened it;
  // without an opener the name is empty.
  const TbxBarItemControl* opener = Bar().OpenerControl();
  return opener ? wintext::ToQt(RemoveAmpersands(opener->GetCaption())) : QString();
}

QAccessible::State TbxAccessibleBarWindow::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // The window does not offer itself for the focus; its items report that state.
  s.focusable = false;
  s.active = Bar().Active();
  return s;
}

QAccessibleInterface* TbxAccessibleBarWindow::parent() const {
  // The logical parent wins over the widget parent, so a client can walk from a menu back to the
  // item or toolbar it dropped from.
  if (TbxBarItemControl* opener = Bar().OpenerControl())
    return QAccessible::queryAccessibleInterface(opener);
  if (TbxBarControl* owner = QuickOwner(Bar())) return QAccessible::queryAccessibleInterface(owner);
  return QAccessibleWidget::parent();
}

// Returns the same interface for the same control on repeated calls, which indexOfChild needs
// because it compares pointers.
QAccessibleInterface* TbxAccessibleBarWindow::SeparatorBefore(TbxBarItemControl& control) const {
  if (auto found = separators_.find(&control); found != separators_.end()) {
    auto* separator =
        static_cast<TbxAccessibleSeparator*>(QAccessible::accessibleInterface(found->second));
    // A control may have been destroyed and a new one allocated at the same address. The old
    // separator's Next() is then nullptr, so the stale entry is dropped and a new separator made.
    if (separator && separator->Next() == &control) return separator;
    QAccessible::deleteAccessibleInterface(found->second);
    separators_.erase(found);
  }
  auto* separator = new TbxAccessibleSeparator(Bar(), control);
  // Registering hands the separator to Qt; from here on it is reached and deleted through its id.
  separators_[&control] = QAccessible::registerAccessibleInterface(separator);
  return separator;
}

std::vector<QAccessibleInterface*> TbxAccessibleBarWindow::Children() const {
  std::vector<QAccessibleInterface*> children;
  const TbxBarItemLinks* links = Bar().ItemLinks();
  if (!links) return children;
  for (int i = 0; i < links->CanVisibleItemCount(); ++i) {
    const TbxBarItemLink* link = links->CanVisibleItems(i);
    TbxBarItemControl* control = link->Control();
    // A link may have no control yet, and is then left out together with its separator.
    if (!control) continue;
    // No separator comes first: if A and C of the links A, B, C begin groups, the children are A,
    // B, separator, C.
    if (link->BeginGroup() && !children.empty()) children.push_back(SeparatorBefore(*control));
    if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(control))
      children.push_back(item);
  }
  // An open quick customization is the last child of its toolbar.
  if (TbxBarQuickControl* quick = TbxBarQuickControl::Shown();
      quick && quick->OwnerBarControl() == &Bar())
    children.push_back(QAccessible::queryAccessibleInterface(quick));
  return children;
}

int TbxAccessibleBarWindow::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* TbxAccessibleBarWindow::child(int index) const {
  const std::vector<QAccessibleInterface*> children = Children();
  return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

int TbxAccessibleBarWindow::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<QAccessibleInterface*> children = Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] == child) return static_cast<int>(i);
  return -1;
}

QAccessibleInterface* TbxAccessibleBarWindow::childAt(int x, int y) const {
  // A point over a separator gives nullptr.
  for (QAccessibleInterface* child : Children())
    if (child->role() != QAccessible::Separator && child->rect().contains(x, y)) return child;
  return nullptr;
}

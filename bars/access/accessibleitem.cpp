/*
 * Answers an assistive technology's questions about one item control by reading the control afresh
 * each time, so no copied state can go stale. The control is held weakly: once it is gone, the
 * queries return empty or invalid results. An open sub-menu window is the single child, found
 * through OpenedMenu(), and the expanded state comes from the same call. Actions take the other
 * direction: doAction either clicks the control or selects it in its window and opens it as a key
 * would.
 */
#include "bars/access/accessibleitem.h"

#include <QKeySequence>
#include <QWidget>
#include <QWindow>

#include "bars/controls/buttoncontrol.h"
#include "bars/controls/combocontrol.h"
#include "bars/controls/editcontrol.h"
#include "bars/controls/subitemcontrol.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/item.h"
#include "bars/items/itemnames.h"
#include "bars/keys/barshortcuts.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "bars/window/toolbarcontrol.h"
#include "platform/keys/keycodes.h"
#include "platform/keys/shortcut.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

bool IsCheckButton(const TbxBarItemControl& control) {
  const auto* button = dynamic_cast<const TbxBarButton*>(control.Item());
  return button && button->ButtonStyle() == bsChecked;
}

bool IsDown(const TbxBarItemControl& control) {
  const auto* button = dynamic_cast<const TbxBarButton*>(control.Item());
  return button && button->Down();
}

bool IsDropDownButton(const TbxBarItemControl& control) {
  const auto* button = dynamic_cast<const TbxBarButton*>(control.Item());
  return button && button->ButtonStyle() == bsDropDown;
}

}  // namespace

TbxAccessibleItem::TbxAccessibleItem(TbxBarItemControl& control) : control_(&control) {}

// All three are needed: the control may be gone, have lost its item, or have a parent that is not
// a bar window.
bool TbxAccessibleItem::isValid() const { return control_ && control_->Item() && Window(); }

QObject* TbxAccessibleItem::object() const { return control_.data(); }

TCustombxBarControl* TbxAccessibleItem::Window() const {
  return control_ ? dynamic_cast<TCustombxBarControl*>(&control_->Parent()) : nullptr;
}

QWindow* TbxAccessibleItem::window() const {
  TCustombxBarControl* bar = Window();
  return bar ? bar->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TbxAccessibleItem::parent() const {
  return Window() ? QAccessible::queryAccessibleInterface(Window()) : nullptr;
}

QWidget* TbxAccessibleItem::OpenedMenu() const {
  return control_ ? control_->GetOpenedSubMenu() : nullptr;
}

int TbxAccessibleItem::childCount() const { return OpenedMenu() ? 1 : 0; }

QAccessibleInterface* TbxAccessibleItem::child(int index) const {
  QWidget* menu = OpenedMenu();
  return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int TbxAccessibleItem::indexOfChild(const QAccessibleInterface* child) const {
  QWidget* menu = OpenedMenu();
  // Compares the objects behind the interfaces, so no interface for the menu has to be made here.
  return child && menu && child->object() == menu ? 0 : -1;
}

QAccessibleInterface* TbxAccessibleItem::childAt(int x, int y) const {
  // Only an open menu can be hit; without one child(0) is nullptr and so is the result.
  QAccessibleInterface* menu = child(0);
  return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

QString TbxAccessibleItem::text(QAccessible::Text t) const {
  // The caption, hint and short cut are asked of the control, which needs its item.
  if (!control_ || !control_->Item()) return {};
  switch (t) {
    case QAccessible::Name:
      return wintext::ToQt(RemoveAmpersands(control_->GetCaption()));
    case QAccessible::Description:
    case QAccessible::Help:
      return wintext::ToQt(control_->GetHint());
    case QAccessible::Accelerator:
      return wintext::ToQt(ShortCutToText(control_->GetShortCut()));
    case QAccessible::Value:
      return Value();
    default:
      return {};
  }
}

void TbxAccessibleItem::setText(QAccessible::Text, const QString&) {}

QString TbxAccessibleItem::Value() const {
  // Items of other kinds fail the cast and have an empty value.
  const auto* edit = control_ ? dynamic_cast<const TbxBarWindowItem*>(control_->Item()) : nullptr;
  return edit ? wintext::ToQt(edit->GetCurText()) : QString();
}

QRect TbxAccessibleItem::rect() const {
  TCustombxBarControl* bar = Window();
  if (!bar) return {};
  const QRect inWindow = control_->ItemRect().ToQRect();
  // An empty rectangle means the control has no place in the window, so no screen position is made
  // up for it.
  if (inWindow.isEmpty()) return {};
  return {bar->mapToGlobal(inWindow.topLeft()), inWindow.size()};
}

QAccessible::Role TbxAccessibleItem::role() const {
  if (!control_) return QAccessible::NoRole;
  // Quick customization reads as a menu.
  const bool inMenu = control_->Parent().IsMenu() || control_->IsInQuickCustomization();
  // The order of the tests decides: a control that passes both this test and the next one reads as
  // a combo box.
  if (dynamic_cast<const TCustombxBarComboControl*>(control_.data())) return QAccessible::ComboBox;
  if (dynamic_cast<const TbxBarEditControl*>(control_.data())) return QAccessible::EditableText;
  if (control_->IsSubMenuControl()) {
    // The same sub-menu control is a menu item in a menu or on the main menu bar, but a menu
    // button on an ordinary toolbar.
    const auto* bar = dynamic_cast<const TbxBarControl*>(Window());
    return inMenu || (bar && bar->Bar().IsMainMenu()) ? QAccessible::MenuItem
                                                      : QAccessible::ButtonMenu;
  }
  if (inMenu) return QAccessible::MenuItem;
  if (IsDropDownButton(*control_)) return QAccessible::ButtonDropDown;
  // Checkable buttons as Qt's checkable tool buttons read: one of a group as a radio button.
  if (IsCheckButton(*control_))
    return static_cast<const TbxBarButton*>(control_->Item())->GroupIndex() != 0
               ? QAccessible::RadioButton
               : QAccessible::CheckBox;
  return QAccessible::Button;
}

QAccessible::State TbxAccessibleItem::state() const {
  QAccessible::State s;
  TCustombxBarControl* bar = Window();
  if (!control_ || !bar) {
    s.invalid = true;
    return s;
  }
  const TbxBarItemLink& link = control_->Link();
  s.disabled = !control_->GetEnabled();
  s.focusable = control_->CanSelect();
  s.selected = control_->IsSelected();
  // Hot tracking is the selection made by the mouse; a selection made by keys leaves it off.
  s.hotTracked = s.selected && control_->SelectedByMouse;
  // A selected item has the focus only while its window is active, so mere hovering over an
  // inactive bar does not report focus.
  s.focused = s.selected && bar->Active();
  s.checkable = IsCheckButton(*control_);
  // A button that is down but not of the checked style is not reported as checked.
  s.checked = s.checkable && IsDown(*control_);
  s.pressed = control_->Pressed();
  if (control_->IsSubMenuControl() || IsDropDownButton(*control_)) {
    s.hasPopup = true;
    s.expanded = OpenedMenu() != nullptr;
    // Exactly one of expanded and collapsed is set for a control with a popup, and neither for the
    // others.
    s.collapsed = !s.expanded;
  }
  // The item counts as invisible if its window is hidden, its link is not among the visible ones,
  // or it was given no room.
  s.invisible = !bar->isVisible() || link.GetLinks().VisibleIndexOf(&link) < 0 ||
                control_->ItemRect().IsEmpty();
  s.offscreen = s.invisible;
  s.editable = dynamic_cast<const TbxBarEditControl*>(control_.data()) != nullptr;
  s.readOnly = false;
  return s;
}

void* TbxAccessibleItem::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList TbxAccessibleItem::actionNames() const {
  if (!control_ || !control_->GetEnabled()) return {};
  return {pressAction()};
}

void TbxAccessibleItem::doAction(const QString& actionName) {
  if (actionName != pressAction() || !control_ || !control_->GetEnabled()) return;
  // The calls below can destroy the control, and Qt deletes this interface along with its object.
  // From here on the local pointers are used instead of the members.
  QPointer<TbxBarItemControl> control(control_);
  // Sub-menus, drop-downs and editors open from a selected control in menu mode, as Enter
  // opens them; the other controls run their click.
  if (!control->IsSubMenuControl() && !control->IsWindowControl()) {
    control->ControlClick();
    return;
  }
  const QPointer<TCustombxBarControl> bar(Window());
  // An inactive bar has to enter menu mode; an active one is in it already and just moves its
  // selection.
  if (!bar->Active())
    bar->EnterMenuMode(control);
  else
    bar->SelectItemControl(control);
  // Selecting may have closed the bar, destroyed the control or opened its menu already. In each
  // case there is nothing left to press.
  if (!control || !bar || !IsBarControlAlive(bar) || control->GetOpenedSubMenu()) return;
  if (bar->IsMenuWindow()) {
    control->ExecuteByKey(false);
    return;
  }
  // On other bars the Enter key goes through the window's own key handling, which acts on the
  // control selected above.
  TKeyCode enter = VK_RETURN;
  bar->KeyDown(enter, TShiftState{});
}

// Needs a live control with an item; keyBindingsForAction checks both before calling.
QString TbxAccessibleItem::Mnemonic() const {
  const char32_t letter = AcceleratorChar(control_->GetCaption());
  if (!letter || !control_->Item()->CanUseAccelerator(control_->Link())) return {};
  // Outside a menu the letter must also reach this link from the keyboard, otherwise announcing it
  // would mislead the user.
  if (!control_->Parent().IsMenu() && !AcceleratorReachesLink(control_->Link())) return {};
  const QString key = wintext::ToQt(utf8::CharText(letter)).toUpper();
  // Qt::Key is made from one UTF-16 unit. Letters that need two, or that grow in upper case as "ß"
  // does to "SS", get no binding.
  if (key.size() != 1) return {};
  // For the caption "&File" the letter gives the key F and the text "Alt+F".
  return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.at(0).unicode()))).toString();
}

QStringList TbxAccessibleItem::keyBindingsForAction(const QString& actionName) const {
  if (actionName != pressAction() || !control_ || !control_->Item()) return {};
  // The accelerator letter as QMenu gives it, then the short cut.
  QStringList keys;
  for (const QString& key : {Mnemonic(), text(QAccessible::Accelerator)})
    if (!key.isEmpty()) keys.push_back(key);
  return keys;
}

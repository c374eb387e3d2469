#pragma once
// Popup-menu links: a bar popup menu attached to a control of the manager's form. A right-button
// release over the control, the context-menu key or Shift+F10 opens it (at the mouse, or at the
// text caret for the keyboard), and its short cuts work while the control has the focus. A link
// with ProcessChildren also serves the controls inside its control that have no link of their
// own. A control or menu that is destroyed leaves its link empty.
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "bars/menu/popupmenu.h"
#include "platform/keys/shortcut.h"

class QWidget;
class TbxBarManager;

class TbxBarPopupMenuLink {
 public:
  explicit TbxBarPopupMenuLink(TbxBarManager& manager) : manager_(manager) {}

  QWidget* Control() const { return control_; }
  // A control of another form than the manager's is taken as nullptr.
  void SetControl(QWidget* value);
  TbxBarPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TbxBarPopupMenu* value) { popupMenu_ = value; }
  bool ProcessChildren = true;
  // Runs before the menu opens with the point in the control's coordinates ((-1, -1) for a short
  // cut); it may move the point or keep the menu closed.
  using TActionEvent = std::function<void(TbxBarPopupMenuLink& link, int& x, int& y,
                                          bool clickedByMouse, bool& allowPopup)>;
  TActionEvent OnAction;

  // Takes the control and the menu of this manager's form that have the source's names.
  void Assign(const TbxBarPopupMenuLink& source);

 private:
  TbxBarManager& manager_;
  QPointer<QWidget> control_;
  QPointer<TbxBarPopupMenu> popupMenu_;
};

class TbxBarPopupMenuLinks {
 public:
  explicit TbxBarPopupMenuLinks(TbxBarManager& manager) : manager_(manager) {}

  TbxBarPopupMenuLink& Add();
  void Delete(int index);
  int Count() const { return static_cast<int>(links_.size()); }
  TbxBarPopupMenuLink& Items(int index) const { return *links_.at(index); }

  // The linked menus of the control, then of its parents through ProcessChildren links, try the
  // short cut.
  bool DoShortCut(QWidget* control, TShortCut shortCut);
  // Opens the linked menu of the control (or of a parent through a ProcessChildren link): at the
  // screen point, or with `point` (-1, -1) at the caret of `window`. True when one answered.
  bool Popup(QWidget* control, QWidget* window, QPoint point);
  // Whether a link serves the control.
  bool Serves(const QWidget* control) const;

 private:
  // The links of the control itself, then of each parent with ProcessChildren, until `tryLink`
  // answers.
  bool ForServingLinks(const QWidget* control,
                       const std::function<bool(TbxBarPopupMenuLink&)>& tryLink) const;
  bool PopupLink(TbxBarPopupMenuLink& link, QWidget* window, QPoint point);

  TbxBarManager& manager_;
  std::vector<std::unique_ptr<TbxBarPopupMenuLink>> links_;
};

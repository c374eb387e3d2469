#pragma once
// Dragging an item in customizing mode. A link dragged off its bar moves to the bar or menu
// where it is dropped, or is copied with Ctrl held, or leaves its bar when dropped outside every
// bar (with Ctrl nothing is deleted); a short drag sideways on its own place adds (right or
// down) or removes (left or up) its group start. A command dragged from the customizing form
// becomes a new link. The drag holds the mouse and keyboard grab on the manager's capture window
// and runs on its events; the button's release drops, Escape or a lost grab end it without a
// drop. The target window paints the drop mark from this state. A handler that throws ends the
// drag first: no grab, cursor or mark stays behind.
#include <QObject>
#include <QPoint>
#include <QPointer>

#include "bars/customize/dropplace.h"
#include "bars/window/barcontrol.h"

class QWidget;
class TbxBarItem;
class TbxBarItemControl;
class TbxBarItemLink;
class TbxBarManager;
class TDC;

class TbxItemDrag : public QObject {
  Q_OBJECT

 public:
  // Starts dragging the item, from its link or (nullptr) from the customizing form, and
  // returns. Nothing while another item drag runs.
  static void DragItemLink(TbxBarManager& manager, TbxBarItem& item, TbxBarItemLink* link);
  // The running drag; nullptr when none runs.
  static TbxItemDrag* Running();
  // The toolbar and menu windows start the drag of a link pressed and dragged in them.
  static void StartFrom(TCustombxBarControl& window);

  TbxBarItemLink* DraggedLink() const { return link_; }
  TCustombxBarControl* Target() const { return target_.data(); }
  const TbxDropPlace& Place() const { return place_; }
  bool MarkShown() const { return markShown_; }
  // Paints the drop mark when it is shown in the window.
  void PaintMark(const TCustombxBarControl& window, TDC& dc) const;

  // Ends the drag without a drop; idempotent.
  void Cancel() { Finish(false); }
  ~TbxItemDrag() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TbxItemDrag(TbxBarManager& manager, TbxBarItem& item, TbxBarItemLink* link, QWidget& capture);
  void Start();
  void CursorMoved(QPoint cursor);
  // The bar window of this manager under the cursor that takes drops; nullptr for none.
  TCustombxBarControl* WindowAt(QPoint cursor) const;
  // The control under the cursor changed: a sub item opens its menu (unless the dragged item
  // may not go into it), and leaving an open one closes it; other controls are selected.
  void PointAt(TCustombxBarControl& window, TbxBarItemControl& control);
  void SetMark(bool shown);
  // The event is one the drag runs on.
  bool ForDrag(const QObject* watched) const;
  void Finish(bool drop);
  void Drop();
  void DropOutside();
  void DropAsNewLink();
  void DropOnOwnPlace();
  // The dragged link when it still belongs to the item.
  TbxBarItemLink* LiveLink() const;

  TbxBarManager& manager_;
  QPointer<TbxBarItem> item_;
  TbxBarItemLink* link_;
  QWidget& capture_;
  QPoint startOffset_;
  QPoint cursor_;
  bool ctrl_ = false;
  bool moved_ = false;
  bool ended_ = false;
  QPointer<TCustombxBarControl> target_;
  TbxDropPlace place_;
  bool markShown_ = false;
};

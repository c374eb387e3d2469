/*
 * Gives docks and drags a toolbar window whose sizes are known beforehand. DockInto puts the
 * window into a dock and shows it; a mouse press then notes the grabbed point and hands the window
 * to TbxBarDrag. Style and dock are set together by SetDockingState, and the sizes reported for a
 * style follow from the constructor's lengths and kCaption. UpdateBarPosition copies the place
 * reached back into the TbxBar, but only while the window is shown and not being dragged.
 */
#pragma once
// A toolbar window for dock and drag tests: fixed lengths, a grip at its near end that starts
// the drag, and the frame sizes of a plain rectangle. It records its update brackets and frame
// recalculations.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "bars/dock/bardrag.h"
#include "bars/dock/dockablebar.h"
#include "bars/dock/dockcontrol.h"
#include "bars/model/bar.h"
#include "bars/model/manager.h"

namespace barstest {

class FakeBarWindow : public QWidget, public TbxDockableBar {
 public:
  static constexpr int kGrip = 8;
  static constexpr int kCaption = 16;

  FakeBarWindow(TbxBar& bar, int fullLength, int minLength = 30, int thickness = 26)
      : bar_(bar), full_(fullLength), min_(minLength), thickness_(thickness) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }

  // The dock holds this window by reference, so the window takes itself out before it is gone.
  ~FakeBarWindow() override {
    if (dock_) dock_->RemoveBar(*this, false);
  }

  // Docked in the dock at the screen point, as a shown bar is.
  void DockInto(TbxDockControl& dock, QPoint screenPoint) {
    // The order matters: reparenting hides a widget in Qt, so show() comes after it, and
    // UpdateBarPosition returns early for a hidden window, so it comes last.
    SetDockingState(dock.DockingStyle(), &dock);
    dock.InsertBar(*this, screenPoint, true);
    show();
    UpdateBarPosition();
  }

  int MinLength() const override { return min_; }
  int FullLength() const override { return full_; }
  int AcrossFor(int) const override { return thickness_; }
  int FullAcross() const override { return thickness_; }
  TBarSize Frame() const override { return {0, 0}; }
  bool ShowsMark() const override { return true; }
  bool Wraps() const override { return style_ == dsNone; }
  bool WholeRow() const override { return bar_.WholeRow(); }
  bool UseRestSpace() const override { return bar_.UseRestSpace; }

  QWidget& Window() override { return *this; }
  TbxBar& Bar() const override { return bar_; }
  TbxBarDockingStyle DockingStyle() const override { return style_; }
  TbxDockControl* DockControl() const override { return dock_; }
  void SetDockingState(TbxBarDockingStyle style, TbxDockControl* dock) override {
    // Changing the parent can make Qt replace the native window; IsRecreating answers true for
    // just that time, so that callers can tell it from a real hide or close.
    recreating_ = true;
    style_ = style;
    dock_ = dock;
    if (dock)
      setParent(dock, Qt::Widget);
    else
      setParent(bar_.BarManager().OwnerForm(),
                Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    recreating_ = false;
  }
  void SetDockingStyle(TbxBarDockingStyle style) override { style_ = style; }
  bool IsRecreating() const override { return recreating_; }
  void SetDragging(bool value) override {
    dragging_ = value;
    // Positions passed during a drag are not recorded; the final one is stored here, once
    // dragging_ is already false.
    if (!value) UpdateBarPosition();
  }
  bool IsDragging() const override { return dragging_; }
  void BeginUpdate() override { ++updateDepth; }
  void EndUpdate() override { --updateDepth; }

  TBarPoint GetGrabPoint(TbxBarDockingStyle style) override {
    const TbxBarDrag* drag = TbxBarDrag::Running(bar_.BarManager());
    // Going back to the style the drag began in uses the drag's own grab point along the bar and
    // its dock offset across it, so nothing is lost to scaling.
    if (style != dsNone && drag && &drag->Window() == this && style == drag->StartStyle()) {
      if (IsVerticalStyle(style_)) return {-drag->DockOffset().x(), drag->GrabPoint().y()};
      return {drag->GrabPoint().x(), -drag->DockOffset().y()};
    }
    // For other styles the grabbed point keeps its proportion. Grabbed at (4, 13) in a docked 120
    // x 26 bar, the floating size is 120 x 42, giving (4, 13 * 42 / 26) = (4, 21). grabSize_
    // starts as 1 x 1 so that the division also works before a press.
    const TBarSize size = GetSizeForStyle(style);
    return {grab_.x() * size.Width / grabSize_.width(),
            grab_.y() * size.Height / grabSize_.height()};
  }
  TBarSize GetSizeForStyle(TbxBarDockingStyle style) override {
    if (style == dsNone) return {full_, thickness_ + kCaption};
    return TBarSize::Oriented(full_, thickness_, IsVerticalStyle(style));
  }

  void ResetTruncation() override { truncated = false; }
  void SetDockedBounds(const TRect& bounds, bool isTruncated) override {
    setGeometry(bounds.ToQRect());
    truncated = isTruncated;
  }
  void RecalcFrame() override { ++frameRecalcs; }
  void UpdateBarPosition() override {
    if (isHidden() || dragging_) return;
    // A floating window has no row, so only its position is stored and the docked values keep
    // their last state.
    if (!dock_) {
      bar_.FloatLeft = x();
      bar_.FloatTop = y();
      return;
    }
    int row = 0, col = 0;
    dock_->FindBar(*this, row, col);
    bar_.SetDockedDockingStyle(style_);
    // An edge dock is stored as null, since the docking style alone tells which edge it is; only
    // other docks are named.
    bar_.DockedDockControl = dock_->IsEdgeDock() ? nullptr : dock_;
    bar_.SetRow(row);
    bar_.OneOnRow = dock_->ColumnCount(row) == 1;
    bar_.SetDockedLeft(dock_->ClientPosOf(*this).x());
    bar_.SetDockedTop(dock_->ClientPosOf(*this).y());
  }

  // Where the grip (docked) or the caption (floating) lies, in widget coordinates.
  QPoint GripPoint() const {
    if (style_ == dsNone) return {width() / 2, kCaption / 2};
    return IsVerticalStyle(style_) ? QPoint(width() / 2, kGrip / 2)
                                   : QPoint(kGrip / 2, height() / 2);
  }

  bool truncated = false;
  int updateDepth = 0;
  int frameRecalcs = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The point and size are noted before the drag starts, because GetGrabPoint scales by them
    // while the window changes shape.
    grab_ = event->position().toPoint();
    grabSize_ = size();
    TbxBarDrag::DragBar(*this, event->globalPosition().toPoint());
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }

 private:
  TbxBar& bar_;
  int full_, min_, thickness_;
  TbxBarDockingStyle style_ = dsNone;
  TbxDockControl* dock_ = nullptr;
  bool recreating_ = false;
  bool dragging_ = false;
  QPoint grab_;
  QSize grabSize_{1, 1};
};

}  // namespace barstest

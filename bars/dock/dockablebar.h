#pragma once
// What a dock control and the bar drag need of a toolbar window. The toolbar window implements
// it; the row layout reads the sizes of TDockedBar for the dock's style. A window is one widget
// all its life: docked it is a child of its dock, floating a top-level tool window; switching
// re-parents it and never takes the mouse grab from the drag's capture window.
#include "bars/layout/docklayout.h"
#include "bars/layout/geometry.h"
#include "bars/model/types.h"

class QWidget;
class TbxBar;
class TbxDockControl;

// A window that goes while docked leaves its dock first (RemoveBar); a dock that goes deletes
// the windows docked in it.
class TbxDockableBar : public TDockedBar {
 public:
  // The window's widget: a child of its dock while docked, a top-level window while floating.
  virtual QWidget& Window() = 0;
  virtual TbxBar& Bar() const = 0;

  // Where it is now: dsNone and no dock while floating.
  virtual TbxBarDockingStyle DockingStyle() const = 0;
  virtual TbxDockControl* DockControl() const = 0;
  // Docked in `dock` with `style`, or floating for dsNone and no dock: re-parents the widget
  // (floating: Qt::Tool, frameless, no focus, transient for the owner form) and re-applies its
  // frame and metrics. Not dragging, a window that becomes docked puts itself into the dock with
  // InsertBar while IsRecreating holds (the dock then takes the bar's stored Row and OneOnRow);
  // while dragging the drag does that.
  virtual void SetDockingState(TbxBarDockingStyle style, TbxDockControl* dock) = 0;
  // A new style without leaving its dock (a bar dock control that changes its alignment).
  virtual void SetDockingStyle(TbxBarDockingStyle style) = 0;
  // True while SetDockingState switches it.
  virtual bool IsRecreating() const = 0;
  // Called when a drag starts and ends; at the end the window stores its place in the bar
  // (UpdateBarPosition).
  virtual void SetDragging(bool value) = 0;
  virtual bool IsDragging() const = 0;
  // Changes between BeginUpdate and EndUpdate repaint once, at the end.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;

  // Where the cursor holds the window in a docking style: for the style the drag started in,
  // from the running drag (TbxBarDrag::Running); otherwise the press point recorded on the
  // grip or caption, scaled to GetSizeForStyle.
  virtual TBarPoint GetGrabPoint(TbxBarDockingStyle style) = 0;
  // The window size, frame included, in a docking style (dsNone: its floating size).
  virtual TBarSize GetSizeForStyle(TbxBarDockingStyle style) = 0;

  // The row layout: before it the window is no longer truncated and shows all its visible
  // links again; then it receives its bounds in its dock's widget coordinates (moved and sized
  // without activation, its items laid out for them).
  virtual void ResetTruncation() = 0;
  virtual void SetDockedBounds(const TRect& bounds, bool truncated) = 0;
  // The frame is computed anew (a bottom bar's size grip follows its place on the form).
  virtual void RecalcFrame() = 0;
  // Stores the window's place in the bar: floating FloatLeft, FloatTop and client size; docked
  // the docking style, DockedDockControl, Row and OneOnRow (TbxDockControl::FindBar and
  // ColumnCount), DockedLeft and DockedTop (TbxDockControl::ClientPosOf). Nothing while hidden
  // or dragged.
  virtual void UpdateBarPosition() = 0;
};

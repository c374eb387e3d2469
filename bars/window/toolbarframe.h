#pragma once
// The parts of a toolbar window in window coordinates: its client area inside the docked border
// and grip or the floating frame and caption, the caption's close button, the grip strip and a
// status bar's size grip. Pure; the window fills the painter's values in.
#include <QSize>

#include "bars/model/types.h"
#include "look/rect.h"

// The painter's values a toolbar frame is made of.
struct TToolbarFrameMetrics {
  // Floating.
  int FrameWidth = 0;
  int FrameHeight = 0;
  int FrameExtra = 0;
  int TopExtra = 0;
  int BottomExtra = 0;
  int CaptionHeight = 0;
  int SmallCaptionHeight = 0;
  QSize CaptionButtonSize;
  // Docked.
  TRect DockedBorders;  // the width of each side
  int GripSize = 0;
  // The grip of a bar that docks nowhere.
  int GriplessIndent = 0;
  int SizeGripIndent = 0;
  QSize SizeGripSize;
};

// The window's shape.
struct TToolbarFrameState {
  TbxBarDockingStyle Style = dsNone;
  TbxBarBorderStyle Border = bbsSingle;
  // Borderless, whole-row and at the bottom: a status bar.
  bool InGripPosition = false;
  bool SizeGripShown = false;
  // A bar that docks nowhere has the gripless indent in place of its grip.
  bool Gripless = false;
  QSize WindowSize;
};

class TToolbarFrame {
 public:
  TToolbarFrame(const TToolbarFrameMetrics& metrics, const TToolbarFrameState& state)
      : m_(metrics), s_(state) {}

  TRect Window() const { return {0, 0, s_.WindowSize.width(), s_.WindowSize.height()}; }
  TRect Client() const;
  // Floating: the row under the frame's top edge; empty when docked.
  TRect Caption() const;
  // The square at the caption's right end with the caption button size centred in it.
  TRect CloseButton() const;
  // Docked single-border bars: the strip before the client area (left on horizontal docks, top
  // on vertical ones); empty otherwise.
  TRect Grip() const;
  // A status bar's size grip at the bottom, just right of the client area.
  TRect SizeGrip() const;
  // The area floating frames draw round: the client area with the frame's extras.
  TRect FloatingFrameArea() const;
  // Width and height beyond the client area.
  QSize NonClientSize() const;

 private:
  bool Floating() const { return s_.Style == dsNone; }

  TToolbarFrameMetrics m_;
  TToolbarFrameState s_;
};

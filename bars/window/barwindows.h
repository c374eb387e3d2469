#pragma once
// What the bars need of their windows: a shown bar has one, a hidden bar none. The toolbar
// windows implement it; without one installed bars only record their visibility.
class TbxBar;

class TbxBarWindowHost {
 public:
  virtual ~TbxBarWindowHost() = default;
  virtual void CreateBarWindow(TbxBar& bar) = 0;
  // The window first stores its place in the bar.
  virtual void DestroyBarWindow(TbxBar& bar) = 0;
  virtual void BarChanged(TbxBar& bar) {}
  // The bar's font, colour, background or update lock changed: the window lays out again.
  virtual void BarLookChanged(TbxBar& bar) {}
};

// The painter values a bar's frame is made of.
class TbxBarFramePainter {
 public:
  virtual ~TbxBarFramePainter() = default;
  virtual int FloatingFrameOuter() const = 0;
  virtual int FloatingFrameInner() const = 0;
  // The caption and the two borders of a floating window, together.
  virtual int FloatingCaptionAndBorders() const = 0;
  // The border of a docked single-border bar: width and height together.
  virtual int DockedBorderWidth(bool vertical) const = 0;
  virtual int DockedBorderHeight(bool vertical) const = 0;
  virtual int GripSize() const = 0;
  virtual int NotDockingGripSize() const = 0;
  virtual int SizeGripWidth() const = 0;
  virtual int SizeGripHeight() const = 0;
};

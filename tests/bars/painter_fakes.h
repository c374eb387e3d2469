/*
 * Lets a painter test put a manager, dock, bar or item into a chosen state by assigning fields,
 * with no real window behind it. The objects nest by value: an item holds a bar, and a bar or a
 * dock holds a manager, so a single object gives the painter the whole chain to walk through Bar()
 * and Manager(). Docks and shown items are linked to a bar by plain pointers that it does not own,
 * so they must outlive its use. The fields are not kept consistent with each other; a test sets
 * each one that its painter reads.
 */
#pragma once
// Views of a manager, a bar or menu window and an item for the painter tests: every answer is
// a public field; the bar fills its background with the brush it is given, or draws it with
// `background` when set (a menu window's band).
#include <functional>
#include <vector>

#include "bars/paint/paintviews.h"

// Held by value in each bar and each dock, so settings are not shared. For a bar on a dock,
// turning on largeIcons in the bar's manager leaves the dock's manager unchanged.
struct FakePaintedManager : TbxPaintedManager {
  int buttonArrowWidth = 11;
  int largeButtonArrowWidth = 13;
  bool largeIcons = false;
  bool themesAvailable = false;
  bool fadedImages = false;
  bool stretchGlyphs = false;
  // The sizes do not follow one another: raising this to 32 leaves the button at 23 x 22, and
  // largeIcons changes none of them.
  int imageSize = 16;
  int buttonWidth = 23;
  int buttonHeight = 22;
  bool formActive = true;
  bool systemFont = false;
  bool flatCloseButton = false;
  // A null image by default. Setting one does not turn on backgroundPicture in the bar or dock,
  // which is a separate answer.
  QImage barPicture;
  int ButtonArrowWidth() const override { return buttonArrowWidth; }
  int LargeButtonArrowWidth() const override { return largeButtonArrowWidth; }
  bool UsesLargeIcons() const override { return largeIcons; }
  bool ThemesAvailable() const override { return themesAvailable; }
  bool MakesDisabledImagesFaded() const override { return fadedImages; }
  bool StretchesGlyphs() const override { return stretchGlyphs; }
  int ImageSize() const override { return imageSize; }
  int ButtonWidth() const override { return buttonWidth; }
  int ButtonHeight() const override { return buttonHeight; }
  bool FormActive() const override { return formActive; }
  bool UsesSystemFont() const override { return systemFont; }
  bool FlatCloseButton() const override { return flatCloseButton; }
  QImage BarBackgroundPicture() const override { return barPicture; }
};

// A dock whose background is a plain fill in `color` unless `background` is set.
struct FakePaintedDock : TbxPaintedDock {
  FakePaintedManager manager;
  TbxBarDockingStyle dockingStyle = dsTop;
  QSize clientSize{200, 52};
  TColor color = clBtnFace;
  bool backgroundPicture = false;
  std::vector<TbxPaintedDockRow> rows;
  // Mutable because BackgroundCache() hands out a writable reference from a const view. The image
  // lives as long as the dock, so what one drawing stores is still there for the next one on the
  // same object.
  mutable QImage cache;
  std::function<void(TDC&, const TRect&, const TRect&)> background;

  const TbxPaintedManager& Manager() const override { return manager; }
  TbxBarDockingStyle DockingStyle() const override { return dockingStyle; }
  QSize ClientSize() const override { return clientSize; }
  TColor Color() const override { return color; }
  bool HasBackgroundPicture() const override { return backgroundPicture; }
  std::vector<TbxPaintedDockRow> Rows() const override { return rows; }
  QImage& BackgroundCache() const override { return cache; }
  // The plain fill can ignore source, since a single colour looks the same at any offset; the
  // background function receives it so that a pattern can be lined up with the whole surface.
  void DrawBackground(TDC& dc, const TRect& dest, const TRect& source) const override {
    if (background)
      background(dc, dest, source);
    else
      dc.FillRect(dest, color);
  }
};

// By default a bar docked at the top with a 100 x 26 window, a grip and no items. A copy keeps the
// same dock and item pointers as its original.
struct FakePaintedBar : TbxPaintedBar {
  FakePaintedManager manager;
  bool menu = false;
  bool quickCustomizingMenu = false;
  bool quickToolbar = false;
  bool mainMenu = false;
  TbxBarBorderStyle borderStyle = bbsSingle;
  TbxBarDockingStyle dockingStyle = dsTop;
  bool wholeRow = false;
  bool showsGrip = true;
  // The three default brushes differ slightly, RGB 1, 2 and 3 in each channel, so a pixel check
  // can tell which of them painted a spot.
  TbxBrush barBrush = TbxBrush::Solid(RGB(1, 1, 1));
  TbxBrush ownerBrush = TbxBrush::Solid(RGB(2, 2, 2));
  TbxBrush backgroundBrush = TbxBrush::Solid(RGB(3, 3, 3));
  bool showsMark = false;
  int markState = 0;
  bool hiddenItems = false;
  int clientWidth = 100;
  // Independent of clientWidth and clientRect: a window widened to 200 still reports a client
  // width of 100 until those are changed too.
  QSize windowSize{100, 26};
  QFont font;
  int glyphColumnWidth = 22;
  int detachBarHeight = 0;
  int bandWidth = 0;
  TRect openedDropDownGap;
  bool backgroundPicture = false;
  std::string caption = "Bar";
  bool closeButton = false;
  int closeButtonState = 0;
  bool captionMark = false;
  bool detachBarHot = false;
  TRect ownerArea;
  std::function<void(TDC&, const TRect&, const TbxBrush&)> background;
  TRect clientRect{0, 0, 100, 26};
  TRect captionRect;
  // Borrowed, and null by default even though dockingStyle starts as dsTop, so a test that needs a
  // dock's surface has to set this as well as the style.
  const TbxPaintedDock* dock = nullptr;
  QPoint positionInDock;
  mutable QImage cache;
  bool mdiButtonsEnabled = true;
  bool allowsFlatCloseButton = true;
  int itemHeight = 20;
  int expandHeight = 12;
  bool expandButton = false;
  bool expandButtonHot = false;
  bool scrollsUp = false;
  bool scrollsDown = false;
  // Borrowed pointers in index order. Each fake item answers Bar() with the bar inside itself, not
  // with the bar that lists it, so the two can disagree unless the item is listed in its own bar.
  std::vector<const TbxPaintedItem*> shownItems;

  const TbxPaintedManager& Manager() const override { return manager; }
  bool IsMenu() const override { return menu; }
  bool IsQuickCustomizingMenu() const override { return quickCustomizingMenu; }
  bool IsQuickToolbar() const override { return quickToolbar; }
  bool IsMainMenu() const override { return mainMenu; }
  TbxBarBorderStyle BorderStyle() const override { return borderStyle; }
  // A menu is reported as undocked whatever dockingStyle holds, so setting menu alone is enough,
  // and clearing it brings the stored style back.
  TbxBarDockingStyle DockingStyle() const override { return menu ? dsNone : dockingStyle; }
  bool WholeRow() const override { return wholeRow; }
  bool ShowsGrip() const override { return showsGrip; }
  TbxBrush BarBrush() const override { return barBrush; }
  TbxBrush OwnerBrush() const override { return ownerBrush; }
  TbxBrush BackgroundBrush() const override { return backgroundBrush; }
  bool ShowsMark() const override { return showsMark; }
  int MarkState() const override { return markState; }
  bool HasHiddenItems() const override { return hiddenItems; }
  int ClientWidth() const override { return clientWidth; }
  QSize WindowSize() const override { return windowSize; }
  QFont Font() const override { return font; }
  int GlyphColumnWidth() const override { return glyphColumnWidth; }
  int DetachBarHeight() const override { return detachBarHeight; }
  int BandWidth() const override { return bandWidth; }
  bool HasBackgroundPicture() const override { return backgroundPicture; }
  TRect OpenedDropDownGap() const override { return openedDropDownGap; }
  std::string Caption() const override { return caption; }
  bool ShowsCloseButton() const override { return closeButton; }
  int CloseButtonState() const override { return closeButtonState; }
  bool ShowsCaptionMark() const override { return captionMark; }
  bool DetachBarHot() const override { return detachBarHot; }
  TRect OwnerArea() const override { return ownerArea; }
  // Uses the brush passed by the caller rather than barBrush, so the pixels show which brush the
  // painter chose.
  void DrawBackground(TDC& dc, const TRect& rect, const TbxBrush& brush) const override {
    if (background)
      background(dc, rect, brush);
    else
      FillWithBrush(dc, rect, brush);
  }
  TRect ClientRect() const override { return clientRect; }
  TRect CaptionRect() const override { return captionRect; }
  const TbxPaintedDock* Dock() const override { return dock; }
  QPoint PositionInDock() const override { return positionInDock; }
  QImage& BackgroundCache() const override { return cache; }
  // One flag answers for all the buttons, whatever the index.
  bool MDIButtonEnabled(int) const override { return mdiButtonsEnabled; }
  bool AllowsFlatCloseButton() const override { return allowsFlatCloseButton; }
  int ItemHeight() const override { return itemHeight; }
  int ExpandHeight() const override { return expandHeight; }
  bool ShowsExpandButton() const override { return expandButton; }
  bool ExpandButtonHot() const override { return expandButtonHot; }
  bool ScrollsUp() const override { return scrollsUp; }
  bool ScrollsDown() const override { return scrollsDown; }
  int ShownItemCount() const override { return static_cast<int>(shownItems.size()); }
  // An index outside the list gives null instead of reading past it. With two items, 0 and 1
  // return them, while -1 and 2 return null, so a painter can ask for a neighbour beyond either
  // end.
  const TbxPaintedItem* ShownItem(int index) const override {
    return index >= 0 && index < ShownItemCount() ? shownItems[index] : nullptr;
  }
};

// Owns its bar by value: two items have two separate bars, and the reference from Bar() is valid
// only while the item lives.
struct FakePaintedItem : TbxPaintedItem {
  FakePaintedBar bar;
  bool enabled = true;
  bool rarelyUsed = false;
  bool subItem = false;
  bool dropDownAttached = false;
  bool buttonDown = false;
  std::string caption = "Item";
  QImage image;
  TRect itemRect;
  TRect separatorRect;
  // Does not fill in separatorRect, so a test that draws a separator sets the rectangle as well.
  bool beginsGroup = false;
  bool startsUsageRun = false;

  const TbxPaintedBar& Bar() const override { return bar; }
  bool Enabled() const override { return enabled; }
  bool RarelyUsed() const override { return rarelyUsed; }
  bool IsSubItem() const override { return subItem; }
  bool IsDropDownMenuAttached() const override { return dropDownAttached; }
  bool IsButtonDown() const override { return buttonDown; }
  std::string Caption() const override { return caption; }
  QImage Image() const override { return image; }
  // Has no field of its own but follows enabled: a disabled item still returns its picture from
  // Image() while answering false here.
  bool CanUseImages() const override { return enabled; }
  TRect ItemRect() const override { return itemRect; }
  TRect SeparatorRect() const override { return separatorRect; }
  bool BeginsGroup() const override { return beginsGroup; }
  bool StartsUsageRun() const override { return startsUsageRun; }
};

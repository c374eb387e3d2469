#pragma once
// One toolbar or the main menu bar: its caption and name, its links, where it docks or floats,
// and its look. A bar is shown exactly while it has a window; while the manager loads, docking
// and visibility are only remembered and the manager's load applies them.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bars/model/links.h"
#include "bars/model/types.h"
#include "platform/style/color.h"

class TbxBarFramePainter;
class TbxBarManager;
class TbxBars;
class TbxDockControl;

class TbxBar {
 public:
  explicit TbxBar(TbxBars& bars);
  ~TbxBar();
  TbxBar(const TbxBar&) = delete;
  TbxBar& operator=(const TbxBar&) = delete;

  TbxBars& Collection() const { return bars_; }
  TbxBarManager& BarManager() const;
  int Index() const;

  const std::string& Caption() const { return caption_; }
  // Refused silently when another bar has the caption; names an unnamed bar after it.
  void SetCaption(std::string value);
  const std::string& Name() const { return name_; }
  void SetName(const std::string& value) { name_ = value; }

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TbxBarDockingStyle DockingStyle() const { return dockingStyle_; }
  // Also leaves a bar dock control for the form's edge dock of the style.
  void SetDockingStyle(TbxBarDockingStyle value);
  // The bar dock control the bar lies in; nullptr floating and in the form's edge docks. A dock
  // that goes is forgotten.
  TbxDockControl* DockControl() const;
  // A dock of another manager is ignored. The bar takes the dock's style; nullptr puts it in
  // the form's edge dock of its style.
  void SetDockControl(TbxDockControl* value);
  TbxBarDockingStyle DockedDockingStyle() const { return dockedDockingStyle_; }
  void SetDockedDockingStyle(TbxBarDockingStyle value) { dockedDockingStyle_ = value; }
  int DockedLeft() const { return dockedLeft_; }
  void SetDockedLeft(int value) { dockedLeft_ = value < 0 ? 0 : value; }
  int DockedTop() const { return dockedTop_; }
  void SetDockedTop(int value) { dockedTop_ = value < 0 ? 0 : value; }
  int Row() const { return row_; }
  void SetRow(int value) { row_ = value < 0 ? 0 : value; }
  // The dock the bar last lay in, nullptr for the form's edge docks.
  TbxDockControl* DockedDockControl = nullptr;
  int FloatLeft = 0, FloatTop = 0, FloatClientWidth = 0, FloatClientHeight = 0;

  bool IsMainMenu() const { return isMainMenu_; }
  void SetIsMainMenu(bool value);
  bool MultiLine() const { return multiLine_; }
  // Cannot be switched off on the main menu.
  void SetMultiLine(bool value);
  bool WholeRow() const { return wholeRow_; }
  void SetWholeRow(bool value) { wholeRow_ = value; }
  bool OneOnRow = false;
  bool UseRestSpace = false;
  bool UseRecentItems() const { return useRecentItems_; }
  void SetUseRecentItems(bool value);
  TbxBarBorderStyle BorderStyle = bbsSingle;
  bool SizeGrip = true;
  bool ShowMark = true;
  bool Hidden = false;
  bool AllowClose = true, AllowCustomizing = true, AllowQuickCustomizing = true;
  bool AllowReset = true;
  bool RotateWhenVertical = true;
  // The floating window's opacity, 0 to 255.
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value);
  unsigned NotDocking = 0;  // bit (1 << style) per refused docking style

  // The bar's own font while UseOwnFont is on, else the manager's; setting it switches
  // UseOwnFont on. Off, the bar follows the manager's font again.
  QFont Font() const;
  void SetFont(const QFont& value);
  bool UseOwnFont() const { return useOwnFont_; }
  void SetUseOwnFont(bool value);
  // The window's background: clDefault leaves it to the painter.
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  // Tiled under the items when not empty.
  const QImage& BackgroundBitmap() const { return backgroundBitmap_; }
  void SetBackgroundBitmap(const QImage& value);
  // While set a floating window does not lay out; clearing it lays the window out.
  bool LockUpdate() const { return lockUpdate_; }
  void SetLockUpdate(bool value);

  TbxBarItemLinks& ItemLinks() { return *links_; }
  const TbxBarItemLinks& ItemLinks() const { return *links_; }

  bool CanClose() const;
  bool CanReset() const { return AllowReset && readFromResource_; }
  // Made by the form's design rather than by the user.
  bool ReadFromResource() const { return readFromResource_; }
  // Restores the bar from the form's design (bars matched by index).
  void Reset();
  // Asks first; OK resets.
  void ConfirmReset();
  // Copies the settings of another bar, its colour and font too (not its name, border, mark,
  // grip, background picture or opacity).
  void Assign(const TbxBar& source);

  // The window's size beyond its client area in a docking style; `sizeGripShown` when the
  // window's bottom edge lies on its form's (and the form is not maximized).
  int GetFrameWidth(TbxBarDockingStyle style, const TbxBarFramePainter& painter,
                    bool sizeGripShown) const;
  int GetFrameHeight(TbxBarDockingStyle style, const TbxBarFramePainter& painter) const;
  // Borderless, whole-row and at the bottom: where a status bar's size grip goes.
  bool InGripPosition(TbxBarDockingStyle style) const;

  bool HiddenBecauseEmpty = false;

  // Sub-items whose menus tear off into this bar count themselves here: a bar no item names
  // goes without asking every item of the manager.
  void CountDetachingItem(int change) { detachingItems_ += change; }

 private:
  friend class TbxBarManager;
  void ApplyLoaded();
  // Tells a shown bar's window of a change.
  void WindowChanged();
  // Tells a shown bar's window to lay out again for a changed look.
  void WindowLookChanged();
  // The docking style or dock changed: all links shown again, the window told.
  void DockingChanged();

  TbxBars& bars_;
  std::string caption_;
  std::string name_;
  bool visible_ = false;
  TbxBarDockingStyle dockingStyle_ = dsNone;
  TbxBarDockingStyle dockedDockingStyle_ = dsTop;
  int dockedLeft_ = 0, dockedTop_ = 0, row_ = 0;
  int alphaBlendValue_ = 255;
  bool isMainMenu_ = false;
  bool multiLine_ = false;
  bool wholeRow_ = false;
  bool useRecentItems_ = true;
  bool readFromResource_ = false;
  int detachingItems_ = 0;
  bool useOwnFont_ = false;
  bool lockUpdate_ = false;
  QFont font_;
  TColor color_ = clDefault;
  QImage backgroundBitmap_;
  bool loadedVisible_ = false;
  TbxBarDockingStyle loadedDockingStyle_ = dsNone;
  QPointer<TbxDockControl> dockControl_;
  QPointer<TbxDockControl> loadedDockControl_;
  std::unique_ptr<TbxBarItemLinks> links_;
};

class TbxBars {
 public:
  explicit TbxBars(TbxBarManager& manager) : manager_(manager) {}
  ~TbxBars();
  TbxBarManager& BarManager() const { return manager_; }
  int Count() const { return static_cast<int>(bars_.size()); }
  // nullptr outside the list.
  TbxBar* Items(int index) const;
  TbxBar* Add();
  void Delete(int index);
  int IndexOf(const TbxBar* bar) const;
  // Prefix and the smallest number from 1 that names no bar.
  std::string GetUniqueBarName(const std::string& prefix) const;
  // False when no bar has the caption, found without going through the bars; true when some bar
  // may have it.
  bool MayHaveCaption(std::string_view caption) const;
  bool Loading = false;

 private:
  friend class TbxBar;
  void CountCaption(std::string_view caption, int change);

  TbxBarManager& manager_;
  std::vector<std::unique_ptr<TbxBar>> bars_;
  // Bars per hash of their caption: the captions themselves are not copied.
  std::unordered_map<size_t, int> captionUses_;
};

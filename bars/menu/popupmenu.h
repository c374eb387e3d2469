#pragma once
// A popup menu's links: the menu a button drops down and the form's context menus. Popup shows
// them in a menu window at a screen point and returns once the menu has closed, the chosen
// command having run; meanwhile every event is dispatched as usual (timers, posted commands,
// painting), and a quit request ends the menu and stays for the outer loop.
//
// The window takes the menu's own font while UseOwnFont is set (setting Font sets it), its
// BackgroundBitmap when not empty, and a band BarSize pixels wide at its left that OnPaintBar
// paints.
//
// The menu window reports its opening (IsOpen turns true, OnPopup fires) and its closing (IsOpen
// turns false, OnCloseUp fires), also when a button drops the menu down. UseRecentItems (off by
// default) lets the menu show its recent links first.
#include <QFont>
#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

#include "bars/model/links.h"
#include "look/rect.h"

class TDC;
class TbxBarSubMenuControl;

class TbxBarPopupMenu : public QObject {
  Q_OBJECT

 public:
  // Registers with the manager, which frees it when it goes first; without one given, the
  // owner form's or the first live one (EbxBarError when none lives).
  TbxBarPopupMenu(QObject* owner, TbxBarManager* manager);
  ~TbxBarPopupMenu() override;
  TbxBarItemLinks& ItemLinks() { return *links_; }
  const TbxBarItemLinks& ItemLinks() const { return *links_; }

  // Shows the menu with its top-left corner at the screen point; nothing while it shows.
  void Popup(QPoint pos);
  // Popup as a drop-down from an element of the given size: the window opens on the other side
  // of the excluded screen rectangle when it does not fit. The parameters apply to this call only.
  void PopupAsDropDown(QPoint pos, const TRect& excludeRect, bool allowAnimation, int ownerHeight,
                       int ownerWidth);
  bool IsOpen() const { return isOpen_; }
  // Binds the opening and closing of a window showing the links to the menu.
  void BindMenuWindow(TbxBarSubMenuControl& window);

  bool UseRecentItems() const { return useRecentItems_; }
  void SetUseRecentItems(bool value);

  int BarSize() const { return barSize_; }
  void SetBarSize(int value) { barSize_ = value < 0 ? 0 : value; }
  // The manager's font until the menu uses its own.
  QFont Font() const;
  void SetFont(const QFont& value);
  bool UseOwnFont() const { return useOwnFont_; }
  // Off: the font is the manager's again.
  void SetUseOwnFont(bool value);
  const QImage& BackgroundBitmap() const { return backgroundBitmap_; }
  void SetBackgroundBitmap(const QImage& value) { backgroundBitmap_ = value; }
  // Paints the band at the menu window's left.
  std::function<void(TbxBarPopupMenu&, TDC&, const TRect&)> OnPaintBar;
  std::function<void(TbxBarPopupMenu&)> OnPopup;
  std::function<void(TbxBarPopupMenu&)> OnCloseUp;

 private:
  void ResetDropDown();

  TbxBarManager* manager_;
  std::unique_ptr<TbxBarItemLinks> links_;
  int barSize_ = 0;
  QFont font_;
  bool useOwnFont_ = false;
  QImage backgroundBitmap_;
  bool useRecentItems_ = false;
  bool isOpen_ = false;
  // The drop-down parameters, set during PopupAsDropDown only.
  TRect excludeRect_;
  bool allowAnimation_ = true;
  int ownerWidth_ = 0;
  int ownerHeight_ = 0;
};

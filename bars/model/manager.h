#pragma once
// The form's bar manager: its bars, the list of its items, its categories, the style and the
// painter that draws it, and the switches the bars and menus read. One per form, owned by it.
// A form declares its manager, items, bars and links in one design (a builder run while the
// manager loads: setters only remember values, Loaded applies them); resets build a temporary
// manager from the same design.
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bars/model/bar.h"
#include "bars/model/categories.h"
#include "bars/model/style.h"
#include "bars/model/types.h"
#include "look/lookandfeel.h"
#include "platform/color.h"
#include "platform/imagelist.h"

class QWidget;
class TbxThemeChangedNotificator;
class TbxBarItem;
class TbxBarItemControl;
class TbxBarItemLink;
class TbxBarItemLinks;
class TbxBarPopupMenu;
class TbxBarPopupMenuLinks;
class TbxBarBackgrounds;
class TbxBarWindowHost;
class TbxBarItemControlPainter;
class TbxDockControl;

class TbxBarManager : public QObject {
  Q_OBJECT

 public:
  // The design of a form's bars: fills a manager that is loading.
  using TDesign = std::function<void(TbxBarManager&)>;

  // Owned by the form; a nil owner means the application's main form. A form that is missing
  // or has a manager already is refused with EbxBarError.
  explicit TbxBarManager(QWidget* owner);
  ~TbxBarManager() override;
  // A manager made on the form from the design and loaded.
  static TbxBarManager* CreateFromDesign(QWidget* owner, TDesign design);

  QWidget* OwnerForm() const { return ownerForm_; }
  const TDesign& Design() const { return design_; }
  bool IsLoading() const { return loading_; }
  bool IsDestroying() const { return destroying_; }
  // A reset's temporary copy loads no saved layout and saves nothing.
  bool IsResetCopy() const { return resetCopy_; }
  // Customizing mode: the user rearranges the bars while the customizing form is open. Every
  // shown window of the manager rebuilds its controls; switching on does nothing while any
  // manager's form is open.
  bool IsCustomizing() const { return customizing_; }
  void SetCustomizing(bool value);
  // The one selected item control of all the manager's bars and menus, the one hints and
  // customizing act on; nullptr when none.
  TbxBarItemControl* SelectedItemControl() const;
  // Outside customizing only stored. While customizing, a selection that moves to another
  // window (other than a menu opened from the previous one) or to none clears the previous
  // window's selection, and the previous control repaints unless an item drag runs.
  void SetSelectedItemControl(TbxBarItemControl* control);
  // While a reset re-reads the design, links find their items by name in the live form.
  bool Resetting() const { return resetting_; }
  void Modified() {}

  // Items.
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  TbxBarItem* GetItem(int index) const;
  TbxBarItem* ItemByName(std::string_view name) const;
  int GetItemsByCategory(int category, std::vector<TbxBarItem*>& list) const;
  int GetVisibleItemsByCategory(int category, std::vector<TbxBarItem*>& list) const;
  void MoveItem(int curIndex, int newIndex);
  void ExchangeItems(int index1, int index2);
  int IndexOfItem(const TbxBarItem* item) const;

  // Bars.
  TbxBars& Bars() { return bars_; }
  const TbxBars& Bars() const { return bars_; }
  TbxBar* BarByName(std::string_view name) const;
  TbxBar* BarByCaption(std::string_view caption) const;
  TbxBar* MainMenuBar() const { return mainMenuBar_; }
  TbxBarWindowHost* WindowHost() const { return windowHost_; }
  void SetWindowHost(TbxBarWindowHost* host) { windowHost_ = host; }
  // Left, right, top and bottom dock sizes of the form's own docks.
  int DockControlHeights[4] = {0, 0, 0, 0};

  // Docks: every dock control of the manager in the order they came, kept by the docks; the
  // form's four edge docks by their style (nullptr while not made).
  std::vector<TbxDockControl*> DockControls;
  TbxDockControl* EdgeDocks[5] = {};
  TbxDockControl* EdgeDock(TbxBarDockingStyle style) const { return EdgeDocks[style]; }
  unsigned NotDocking = 0;  // bit (1 << style) per style refused at the form's edges
  // The docks' sunken edge; a change has every dock compute its bars' frames and layout anew.
  bool SunkenBorder() const { return sunkenBorder_; }
  void SetSunkenBorder(bool value);
  // The docks' colour: the owner form's while AutoDockColor is on (read then, DockColor gives
  // the form's); setting a colour turns it off. Every dock control takes the change.
  bool AutoDockColor() const { return autoDockColor_; }
  void SetAutoDockColor(bool value);
  TColor DockColor() const;
  void SetDockColor(TColor value);
  // May change whether a bar docks with a style in a dock (nullptr: floating or an edge dock).
  std::function<void(TbxBarManager&, TbxBar&, TbxBarDockingStyle, TbxDockControl*, bool&)>
      OnDocking;
  // The window that holds the mouse while a bar or an item is dragged.
  QWidget* GetDragCaptureWindow() const { return ownerForm_; }

  // Categories.
  TbxBarManagerCategories& Categories() { return categories_; }
  const TbxBarManagerCategories& Categories() const { return categories_; }
  TbxBarItemVisible GetCategoryItemsVisible(int index) const;
  // Sets the visibility of the category's items; with AutoHideEmptyBars bars that lose their
  // last available link hide and come back with it, also when an item's setter throws.
  void SetCategoryItemsVisible(int index, TbxBarItemVisible value);
  bool GetCategoryVisible(int index) const;
  void SetCategoryVisible(int index, bool value);
  int VisibleToCategoryIndex(int visibleIndex) const;
  bool AutoHideEmptyBars() const { return autoHideEmptyBars_; }
  void SetAutoHideEmptyBars(bool value);

  // Style and painter.
  TbxBarManagerStyle Style() const { return style_; }
  void SetStyle(TbxBarManagerStyle value);
  // Its changes re-apply the style.
  TlkLookAndFeel& LookAndFeel() { return *lookAndFeel_; }
  // Themes are active for the classes the bars draw with; recomputed with the style.
  bool ThemesAvailable() const { return themesAvailable_; }
  TbxBarManagerStyle GetEffectiveStyle() const;
  TbxPainterKind GetPainterClass() const { return painterClass_; }
  // The painter that PainterClass names.
  const TbxBarItemControlPainter& Painter() const;
  // Runs on a style, look-and-feel or theme change.
  void StyleChanged();

  // Fonts: the font follows the system menu font while UseSystemFont is on; a font set by
  // hand switches it off. With Scaled the bars draw in the icon-title font's height.
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& value);
  bool UseSystemFont() const { return useSystemFont_; }
  void SetUseSystemFont(bool value);
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value);
  const QFont& BarFont() const { return barFont_; }
  void UpdateSystemFont();
  bool UsesRecentItems() const { return GetEffectiveStyle() != bmsStandard; }
  bool IsFlatStyle() const { return style_ == bmsFlat; }

  // Recent use: the percentage clamps to 100; the threshold is 0 at 100, else the smallest
  // n >= 1 with n * (100 - P) div 100 > 0.
  int MostRecentItemsPercents() const { return mostRecentItemsPercents_; }
  void SetMostRecentItemsPercents(int value);
  int RecentThreshold() const { return recentThreshold_; }
  bool MenusShowRecentItemsFirst = true;
  bool ShowFullMenusAfterDelay = true;
  TbxBarMenuAnimations MenuAnimations = maNone;

  // Values with their refusals.
  int ButtonArrowWidth() const { return buttonArrowWidth_; }
  void SetButtonArrowWidth(int value);
  int LargeButtonArrowWidth() const { return largeButtonArrowWidth_; }
  void SetLargeButtonArrowWidth(int value);
  int WaitForDockingTime() const { return waitForDockingTime_; }
  void SetWaitForDockingTime(int value);
  bool AllowReset = true;
  bool UseFullReset = false;
  bool CanCustomize = true;
  // A change shows or hides the floating bars at once when the form is not active.
  bool HideFloatingBarsWhenInactive() const { return hideFloatingBarsWhenInactive_; }
  void SetHideFloatingBarsWhenInactive(bool value);
  bool ShowHint = true;
  bool ShowShortCutInHint = false;
  bool ShowHintForDisabledItems = true;
  bool UseF10ForMenu = true;
  // The main form's manager also takes the menu keys and short cuts of other forms that have no
  // manager of their own.
  bool AllowCallFromAnotherForm = false;
  bool StoreInRegistry = false;
  bool StoreInIniFile = false;
  // Large-icon mode: the bars' glyphs and buttons double; every shown bar window lays out again.
  bool LargeIcons() const { return largeIcons_; }
  void SetLargeIcons(bool value);
  // Leaving an editor other than with Escape commits its text.
  bool AlwaysSaveText = false;

  // Image lists, not owned: a list that goes is dropped. Setting a list, and every change of
  // it, tells the items that show its images (nothing while loading or going).
  TImageList* Images() const { return imageLists_[ilImages]; }
  void SetImages(TImageList* value) { SetImageList(ilImages, value); }
  TImageList* LargeImages() const { return imageLists_[ilLargeImages]; }
  void SetLargeImages(TImageList* value) { SetImageList(ilLargeImages, value); }
  TImageList* HotImages() const { return imageLists_[ilHotImages]; }
  void SetHotImages(TImageList* value) { SetImageList(ilHotImages, value); }
  TImageList* DisabledImages() const { return imageLists_[ilDisabledImages]; }
  void SetDisabledImages(TImageList* value) { SetImageList(ilDisabledImages, value); }
  TImageList* DisabledLargeImages() const { return imageLists_[ilDisabledLargeImages]; }
  void SetDisabledLargeImages(TImageList* value) { SetImageList(ilDisabledLargeImages, value); }
  // The fill under image-list images: what shows outside an image's shape.
  TColor ImageListBkColor() const { return imageListBkColor_; }
  void SetImageListBkColor(TColor value);
  // Large-icon mode takes its glyph size from LargeImages; changes as LargeIcons does.
  bool UseLargeImagesForLargeIcons() const { return useLargeImagesForLargeIcons_; }
  void SetUseLargeImagesForLargeIcons(bool value);
  // Disabled glyphs drawn faded; every shown bar window lays out again.
  bool MakeDisabledImagesFaded() const { return makeDisabledImagesFaded_; }
  void SetMakeDisabledImagesFaded(bool value);
  // Large-icon mode with UseLargeImagesForLargeIcons and LargeImages assigned.
  bool UsesLargeImages() const;
  // The glyph size of buttons: 16; in large-icon mode 32, or the width of the large images.
  int GlyphSize() const;

  // The customizing form's Help button: shown with ShowHelpButton, with HelpButtonGlyph on it
  // (its bottom-left pixel transparent); a click runs OnHelpButtonClick, then opens HelpContext
  // unless it is 0.
  bool ShowHelpButton() const { return showHelpButton_; }
  void SetShowHelpButton(bool value);
  const QImage& HelpButtonGlyph() const { return helpButtonGlyph_; }
  void SetHelpButtonGlyph(const QImage& value);
  int HelpContext = 0;
  std::function<void(TbxBarManager&)> OnHelpButtonClick;

  // The redraw lock; callers restore the previous value.
  bool LockUpdate() const { return lockUpdate_; }
  void SetLockUpdate(bool value) { lockUpdate_ = value; }

  // Events.
  using TBarEvent = std::function<void(TbxBarManager&, TbxBar&)>;
  using TLinkEvent = std::function<void(TbxBarManager&, TbxBarItemLink&)>;
  TBarEvent OnBarAdd, OnBarDelete, OnBarBeforeReset, OnBarAfterReset, OnBarVisibleChange,
      OnBarDockingStyleChange;
  // A floating bar was closed by its close button.
  TBarEvent OnBarClose;
  TLinkEvent OnItemLinkAdd, OnItemLinkChange, OnItemLinkDelete;
  std::function<void(TbxBarManager&, TbxBarItem&)> OnClickItem;
  std::function<void(TbxBarManager&)> OnShowCustomizingForm, OnHideCustomizingForm;
  // The toolbars menu and the customizing popup were filled; their links may still change.
  std::function<void(TbxBarManager&, TbxBarItemLinks&)> OnShowToolbarsPopup, OnShowCustomizingPopup;
  virtual void DoClickItem(TbxBarItem& item);
  void DoBarBeforeReset(TbxBar& bar);
  void DoBarAfterReset(TbxBar& bar);
  // Nothing while a layout loads.
  void DoBarDockingStyleChange(TbxBar& bar);

  // The popup menus that use the manager.
  void AddPopupMenu(TbxBarPopupMenu* menu) { popupMenus_.push_back(menu); }
  void RemovePopupMenu(TbxBarPopupMenu* menu);
  // MDI parents: the active child's main menu is merged while the child is maximized, or while
  // it is active with AlwaysMerge; OnMenuMerge replaces the merge (AddItems) and follows the
  // unmerge.
  bool AlwaysMerge = false;
  std::function<void(TbxBarManager& sender, TbxBarManager& child, bool addItems)> OnMenuMerge;
  // The main menu bar ends with a close button of its own, while no maximized MDI child shows
  // its buttons there; its click fires OnCloseButtonClick.
  bool ShowCloseButton() const { return showCloseButton_; }
  void SetShowCloseButton(bool value);
  std::function<void(TbxBarManager&)> OnCloseButtonClick;
  // That close button drawn flat; the main menu bar's window drops its selection and lays out.
  bool FlatCloseButton() const { return flatCloseButton_; }
  void SetFlatCloseButton(bool value);
  // The main menu bar's window lays out its links and buttons again.
  void UpdateMainMenuLayout();
  // The background pictures of the bars and menus.
  TbxBarBackgrounds& Backgrounds() const;
  // The popup menus linked to controls of the form.
  TbxBarPopupMenuLinks& PopupMenuLinks();

  // The toolbars menu: one checked entry per closable, not hidden bar toggling it, then the
  // customize command starting a group, then OnShowToolbarsPopup.
  void FillToolbarsMenu(TbxBarItemLinks& links);
  // "&Customize..." (an item of the given class, a button when none) entering customizing
  // mode, enabled while no customizing form is open; nothing without CanCustomize.
  void AddCustomizeCommand(TbxBarItemLinks& links, bool beginGroup,
                           const std::function<TbxBarItem*(QObject* owner)>& makeItem = {});
  // The click of those entries.
  void ToolbarsMenuClick(TbxBarItem& sender);

  // Usage data: every sub item and bar takes the recently used marks of the design.
  void ResetUsageData();
  void ConfirmResetUsageData();

 private:
  friend class TbxBar;
  friend class TbxBarItem;
  friend class TbxBarManagerCategories;

  void Loaded();
  void FontChanged(bool bySystem);
  void AddItem(TbxBarItem* item) { items_.push_back(item); }
  void RemoveItem(TbxBarItem* item);
  // The design read into a temporary form; nullptr without a design.
  std::unique_ptr<QWidget> ReadDesignCopy() const;
  void SetResetting(bool value) { resetting_ = value; }
  enum TImageListRole {
    ilImages,
    ilLargeImages,
    ilHotImages,
    ilDisabledImages,
    ilDisabledLargeImages,
    ilRoleCount
  };
  void SetImageList(TImageListRole role, TImageList* value);
  void ImageListChanged(TImageListRole role);
  // The glyph or button sizes changed: reported, shown in the customizing form, laid out.
  void LargeIconsChanged();
  // Every shown bar window lays out again.
  void UpdateBarWindows();

  QWidget* ownerForm_ = nullptr;
  bool creating_ = true;
  bool loading_ = false;
  bool destroying_ = false;
  bool resetCopy_ = false;
  bool customizing_ = false;
  QPointer<TbxBarItemControl> selectedItemControl_;
  bool resetting_ = false;
  TDesign design_;
  std::vector<TbxBarItem*> items_;
  std::vector<TbxBarPopupMenu*> popupMenus_;
  std::unique_ptr<TbxBarPopupMenuLinks> popupMenuLinks_;
  mutable std::unique_ptr<TbxBarBackgrounds> backgrounds_;
  TbxBarManagerCategories categories_;
  TbxBars bars_;
  TbxBar* mainMenuBar_ = nullptr;
  TbxBarWindowHost* windowHost_ = nullptr;
  bool autoHideEmptyBars_ = false;
  TbxBarManagerStyle style_ = bmsEnhanced;
  int mostRecentItemsPercents_ = 95;
  int recentThreshold_ = 20;
  int buttonArrowWidth_ = 11;
  int largeButtonArrowWidth_ = 13;
  int waitForDockingTime_ = 21;
  bool lockUpdate_ = false;
  bool showCloseButton_ = false;
  bool flatCloseButton_ = false;
  bool largeIcons_ = false;
  bool useLargeImagesForLargeIcons_ = false;
  bool makeDisabledImagesFaded_ = false;
  bool sunkenBorder_ = false;
  bool hideFloatingBarsWhenInactive_ = true;
  QPointer<TImageList> imageLists_[ilRoleCount];
  TColor imageListBkColor_ = clFuchsia;
  bool autoDockColor_ = true;
  TColor dockColor_ = clBtnFace;
  bool showHelpButton_ = false;
  QImage helpButtonGlyph_;
  std::unique_ptr<TlkLookAndFeel> lookAndFeel_;
  std::unique_ptr<TbxThemeChangedNotificator> themeNotifier_;
  bool themesAvailable_ = false;
  TbxPainterKind painterClass_ = TbxPainterKind::Enhanced;
  QFont font_;
  QFont barFont_;
  bool useSystemFont_ = false;
  bool scaled_ = true;
};

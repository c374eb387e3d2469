#pragma once
// The form's bar manager: its bars, the list of its items, its categories, the style and the
// painter that draws it, and the switches the bars and menus read. One per form, owned by it.
// A form declares its manager, items, bars and links in one design (a builder run while the
// manager loads: setters only remember values, Loaded applies them); resets build a temporary
// manager from the same design.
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
#include "bars/model/managerdocks.h"
#include "bars/model/managerevents.h"
#include "bars/model/managerfonts.h"
#include "bars/model/managerimages.h"
#include "bars/model/managerlook.h"
#include "bars/model/manageroptions.h"
#include "bars/model/types.h"
#include "platform/style/color.h"

class QWidget;
class TbxBarItem;
class TbxBarItemControl;
class TbxBarItemLink;
class TbxBarItemLinks;
class TbxBarPopupMenu;
class TbxBarPopupMenuLinks;
class TbxBarBackgrounds;
class TbxBarGroup;
class TbxBarWindowHost;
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
  // The available items of the category that the customizing form lists.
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

  // The dock controls and their look.
  TbxBarManagerDocks& Docks() { return docks_; }
  const TbxBarManagerDocks& Docks() const { return docks_; }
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

  // The style the bars draw in and their painter.
  TbxBarManagerLook& Look() { return look_; }
  const TbxBarManagerLook& Look() const { return look_; }

  // The font of the bars and menus.
  TbxBarManagerFonts& Fonts() { return fonts_; }
  const TbxBarManagerFonts& Fonts() const { return fonts_; }

  // The switches that only store a value.
  TbxBarManagerOptions Options;

  // Values with their refusals: widths under 2 are refused; a change lays every shown bar
  // window out again.
  int ButtonArrowWidth() const { return buttonArrowWidth_; }
  void SetButtonArrowWidth(int value);
  int LargeButtonArrowWidth() const { return largeButtonArrowWidth_; }
  void SetLargeButtonArrowWidth(int value);
  // A change shows or hides the floating bars at once when the form is not active.
  bool HideFloatingBarsWhenInactive() const { return hideFloatingBarsWhenInactive_; }
  void SetHideFloatingBarsWhenInactive(bool value);

  // The image lists, the large-icon mode and the glyph size.
  TbxBarManagerImages& Images() { return images_; }
  const TbxBarManagerImages& Images() const { return images_; }

  // The customizing form's Help button: shown with ShowHelpButton, with HelpButtonGlyph on it
  // (its bottom-left pixel transparent); a click runs Events.OnHelpButtonClick, then opens
  // Options.HelpContext unless it is 0.
  bool ShowHelpButton() const { return showHelpButton_; }
  void SetShowHelpButton(bool value);
  const QImage& HelpButtonGlyph() const { return helpButtonGlyph_; }
  void SetHelpButtonGlyph(const QImage& value);

  // The redraw lock, counted (TbxLockUpdate holds it for a scope). While it is held the bar
  // windows only note that they are to lay out again; the last release lays out and
  // repaints each of them once, in the order they asked.
  bool LockUpdate() const { return lockCount_ > 0; }
  void BeginUpdate() { ++lockCount_; }
  void EndUpdate();
  // Under the lock: `relayout` runs at the last release unless `target` went meanwhile; a
  // target that asked already keeps its first request.
  void LayoutAfterLock(QObject& target, std::function<void()> relayout);

  // The handlers the form hangs on the manager.
  TbxBarManagerEvents Events;

  // The item groups, owned by the owner form and freed with the manager.
  TbxBarGroup* AddGroup();
  int GetGroupCount() const { return static_cast<int>(groups_.size()); }
  // nullptr outside the list.
  TbxBarGroup* GetGroup(int index) const;

  // The popup menus that use the manager.
  void AddPopupMenu(TbxBarPopupMenu* menu) { popupMenus_.push_back(menu); }
  void RemovePopupMenu(TbxBarPopupMenu* menu);
  // The main menu bar ends with a close button of its own, while no maximized MDI child shows
  // its buttons there; its click fires Events.OnCloseButtonClick.
  bool ShowCloseButton() const { return showCloseButton_; }
  void SetShowCloseButton(bool value);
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
  // customize command starting a group, then Events.OnShowToolbarsPopup.
  void FillToolbarsMenu(TbxBarItemLinks& links);
  // "&Customize..." (an item of the given class, a button when none) entering customizing
  // mode, enabled while no customizing form is open; nothing without Options.CanCustomize.
  void AddCustomizeCommand(TbxBarItemLinks& links, bool beginGroup,
                           const std::function<TbxBarItem*(QObject* owner)>& makeItem = {});
  // The click of those entries.
  void ToolbarsMenuClick(TbxBarItem& sender);

  // Usage data: every sub item and bar takes the recently used marks of the design.
  void ResetUsageData();
  void ConfirmResetUsageData();

  // Every shown bar window lays out again.
  void UpdateBarWindows();
  // The style, the look-and-feel or the bar background changed: every shown bar window and dock
  // measures, lays out and paints anew, and the customizing form follows.
  void LookChanged();

 signals:
  // First thing in the destructor, while everything the manager holds is whole.
  void Destroying();

 private:
  friend class TbxBar;
  friend class TbxBarGroup;
  friend class TbxBarItem;
  friend class TbxBarManagerCategories;

  void Loaded();
  void SaveLayoutOnDestruction() const;
  void AddItem(TbxBarItem* item) { items_.push_back(item); }
  void RemoveItem(TbxBarItem* item);
  // The design read into a temporary form; nullptr without a design.
  std::unique_ptr<QWidget> ReadDesignCopy() const;
  void SetResetting(bool value) { resetting_ = value; }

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
  std::vector<TbxBarGroup*> groups_;
  std::vector<TbxBarPopupMenu*> popupMenus_;
  std::unique_ptr<TbxBarPopupMenuLinks> popupMenuLinks_;
  mutable std::unique_ptr<TbxBarBackgrounds> backgrounds_;
  TbxBarManagerCategories categories_;
  TbxBars bars_;
  TbxBar* mainMenuBar_ = nullptr;
  TbxBarWindowHost* windowHost_ = nullptr;
  TbxBarManagerDocks docks_;
  TbxBarManagerImages images_;
  TbxBarManagerFonts fonts_;
  TbxBarManagerLook look_;
  bool autoHideEmptyBars_ = false;
  int buttonArrowWidth_ = 11;
  int largeButtonArrowWidth_ = 13;
  int lockCount_ = 0;
  struct TPendingLayout {
    QPointer<QObject> target;
    std::function<void()> relayout;
  };
  std::vector<TPendingLayout> pendingLayouts_;
  bool showCloseButton_ = false;
  bool flatCloseButton_ = false;
  bool hideFloatingBarsWhenInactive_ = true;
  bool showHelpButton_ = false;
  QImage helpButtonGlyph_;
};

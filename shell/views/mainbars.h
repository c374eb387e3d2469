#pragma once
// The main window's bars: the manager built from the command design with its edge docks around
// the client area, the user's stored bar layout, the popup menus and their links to controls,
// and the bars' lists (recent files, FTP servers, "Browse with" and "Run with").
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMainWindow;
class QWidget;
class TbxBar;
class TbxBarButton;
class TbxBarExtItems;
class TbxBarFramework;
class TbxBarImageCombo;
class TbxBarListItem;
class TbxBarManager;
class TbxBarPopupMenu;
class TCustombxBarSubItem;
class TToolbarWindowHost;

class TMainBars {
 public:
  // Bar items are registered before the manager is made and unregistered after it went.
  TMainBars();
  ~TMainBars();

  // The manager of the window, the client in its centre; the stored layout is read. A damaged
  // layout leaves the design and says so through damaged.
  void Create(QMainWindow& window, QWidget* client, const std::function<void()>& damaged);
  void Destroy();
  // The user's bar layout is written.
  void SaveLayout();
  // Whether a stored layout was read at creation.
  bool LayoutStored() const { return layoutStored_; }
  // The bars whose stored buttons could not be read and kept the design's, handed over once.
  std::vector<TbxBar*> TakeRestoredBars() { return std::exchange(restoredBars_, {}); }

  TbxBarManager& Manager() const { return *manager_; }
  TToolbarWindowHost& Windows() const { return *windows_; }
  TbxBar* Bar(const std::string& name) const;
  // A menu by its path ("File/Send &To") or a popup's sub-menu by its id.
  TCustombxBarSubItem* MenuOf(const std::string& name) const;
  TbxBarListItem* ListOf(const std::string& name) const;
  TbxBarPopupMenu* Popup(const char* name) const;
  TbxBarImageCombo* EditorModeBox() const;
  // The box shows the mode without reporting a change.
  void ShowEditorMode(int item);

  // Opens the menu for the control on the right-button release, the menu key and Shift+F10,
  // after opening; the link goes with the control.
  void LinkPopupMenu(QWidget* control, TbxBarPopupMenu* menu, const std::function<void()>& opening);
  // The list shows the items; a click passes the item's index.
  void FillList(const std::string& listName, const std::vector<std::string>& shown,
                std::function<void(int)> clicked);
  // The "Browse with" and "Run with" items from the lists; a click passes browser and tag.
  void RebuildRunWithMenus(const std::function<void(bool, int)>& clicked);
  // "Browse with" as a popup at the point.
  void PopupBrowseWith(const QPoint& at);
  // The "Browse with" and "Run with" items, without a page or file to open disabled.
  void SetRunWithEnabled(bool enabled);

 private:
  std::unique_ptr<TbxBarFramework> framework_;
  std::unique_ptr<TbxBarExtItems> extItems_;
  QMainWindow* window_ = nullptr;
  TbxBarManager* manager_ = nullptr;             // a child of the window
  std::unique_ptr<TToolbarWindowHost> windows_;  // the toolbar windows of the shown bars
  TbxBarPopupMenu* browsePopup_ = nullptr;
  bool layoutStored_ = false;
  std::vector<TbxBar*> restoredBars_;
  std::vector<QPointer<TbxBarButton>> runWithItems_;  // made by RebuildRunWithMenus
};

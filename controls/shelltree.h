#pragma once
// The folder tree over the file system (controls/shellnamespace.h): one root item (the desktop,
// another special folder, or a folder) and below it the folders, and on request the files and
// hidden items, each a TShellNode. A folder is listed when it is expanded; a listing keeps the
// nodes of items still there (found by their item bytes), adds the new ones and drops the
// vanished ones. Listed folders are watched on disk (UpdAutoThread) and listed again after a
// change; collapsing a folder stops the watches below it. The tree renames items in place (label
// editing), shows its item menu (controls/shellitemmenu.h) or the form's popup menu, keeps
// optional check boxes, and follows the volumes that are mounted and unmounted. Path is the
// selected folder in the Windows form. The add-file and picture dialogs hold one each: rooted at
// the desktop, folders only.
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "controls/itemidlist.h"
#include "controls/shellicons.h"
#include "platform/folders/folderwatcher.h"

class QMenu;
class TShellItemMenu;
class TShellNameEditor;
class TShellNode;
namespace shellns {
struct TShellItem;
}

// What is listed (combine with |).
enum TVisOption : unsigned { TF_FOLDERS = 1, TF_NONFOLDERS = 2, TF_HIDDEN = 4 };
enum TFileSortType { so_Name, so_Size, so_Type, so_Date };
enum TFileSortOrder { so_Ascending, so_Descending };
enum TPopupMenuMode { pmm_System, pmm_PopupMenu };
// The special folder of the root, by the shell's number for it (platform/folders/specialfolders.h);
// those Linux lacks give the desktop. PIDL_USERDEFINED roots the tree at SetUserDefinedRoot's
// list.
enum TPidls : int {
  PIDL_DESKTOP = 0x00,
  PIDL_PROGRAMS = 0x02,
  PIDL_CONTROLS = 0x03,
  PIDL_PRINTERS = 0x04,
  PIDL_PERSONAL = 0x05,
  PIDL_FAVORITES = 0x06,
  PIDL_STARTUP = 0x07,
  PIDL_RECENT = 0x08,
  PIDL_SENDTO = 0x09,
  PIDL_BITBUCKET = 0x0A,
  PIDL_STARTMENU = 0x0B,
  PIDL_DESKTOPDIRECTORY = 0x10,
  PIDL_DRIVES = 0x11,
  PIDL_NETWORK = 0x12,
  PIDL_NETHOOD = 0x13,
  PIDL_FONTS = 0x14,
  PIDL_TEMPLATES = 0x15,
  PIDL_USERDEFINED = -1
};

class TShellTree : public QTreeWidget {
 public:
  explicit TShellTree(QWidget* parent = nullptr);
  ~TShellTree() override;

  // The selected node's path (Windows form); "" with nothing selected and for the desktop and
  // the computer.
  std::string GetPath() const;
  // Selects the node of the path's nearest existing folder, expanding the nodes above it (the
  // deepest listed ancestor when the tree cannot reach it); "" and relative paths change nothing.
  void SetPath(const std::string& path);

  // The root: RootPIDL's special folder with RootUsePIDL, else the folder RootDir (Windows
  // form; the home folder "C:\" when it cannot be parsed). A change loads the root again.
  void SetRootUsePIDL(bool value);
  void SetRootPIDL(TPidls value);
  const std::string& RootDir() const { return rootDir_; }
  void SetRootDir(const std::string& value);
  // The root of PIDL_USERDEFINED; the desktop for an empty list.
  void SetUserDefinedRoot(const TItemIdList& list);

  // What is listed; a change lists the shown folders again.
  unsigned Options() const { return options_; }
  void SetOptions(unsigned value);
  // The files listed with FileMaskUse: ";"-separated masks ("*.*" when empty).
  std::string FileMask() const;
  void SetFileMask(const std::string& value);
  void SetFileMaskUse(bool value);
  // False leaves out items that are neither on disk nor above items on disk.
  void SetShowVirtualFolders(bool value);
  void SetShowLinkOverlay(bool value);
  bool ShowIcons() const { return showIcons_; }
  void SetShowIcons(bool value);
  // The order of files among themselves (folders come first, by name).
  void SetFileSortType(TFileSortType value);
  void SetFileSortOrder(TFileSortOrder value);
  bool CheckBoxes() const { return checkBoxes_; }
  void SetCheckBoxes(bool value);

  bool UpdAutoThread = true;  // watch listed folders and list them again after a change
  bool UpdAuto = true;        // list a folder again on every expansion
  bool UpdAutoRec = false;    // that listing also lists its expanded subfolders again
  TPopupMenuMode PopupMenuMode = pmm_System;
  QPointer<QMenu> PopupMenu;  // the menu of pmm_PopupMenu
  bool ShowMessages = true;   // the item menu's commands ask and report
  bool ReadOnly = false;      // no label is edited

  // Before a folder or a file is added: its path (Windows form) and attributes (shellns bits).
  std::function<void(const std::string& path, unsigned attributes, bool& allow)> OnDirAdd;
  std::function<void(const std::string& path, unsigned attributes, bool& allow)> OnFileAdd;
  // Before a node's context menu; it may forbid it.
  std::function<void(TShellNode* node, bool& allow)> OnPopupMenu;
  std::function<void(TShellNode* node, bool checked)> OnCheckBoxChanged;
  // Before a node opens or closes, by the user or by a call; they may forbid it.
  using TExpansionEvent = std::function<void(TShellNode* node, bool& allow)>;
  TExpansionEvent OnExpanding, OnCollapsing;
  // Before a label is edited; it may forbid it.
  std::function<void(TShellNode* node, bool& allowEdit)> OnEditing;
  // An edited label's text (Windows-1251) before the item is renamed to it; it may change it.
  std::function<void(TShellNode* node, std::string& text)> OnEdited;
  // Another node is selected, or the selected one was renamed.
  std::function<void(TShellNode* node)> OnChange;

  TShellNode* RootNode() const;
  TShellNode* Selected() const;
  TFolderWatcher& Watcher() { return watcher_; }
  // The watches' filter (TFolderWatcher::Filter bits) for Options.
  unsigned WatchFilter() const;

  // The node of an absolute list, walking down from the root or from the selected node; with
  // `expand` the nodes on the way are expanded (and so listed). Without `exact` the deepest node
  // reached answers when the walk stops short.
  TShellNode* FindNode(std::string_view list, bool expand, bool exact, bool fromRoot);
  // Selects and shows the node of the absolute list, expanding the way; false when the list is
  // not in the tree.
  bool SelectItem(std::string_view list, bool fromRoot);
  // Lists the node's folder again; recursively also its expanded subfolders, the others are
  // then listed again on their next expansion.
  void RefreshNode(TShellNode* node, bool recursive);
  void RefreshAll();
  // The order of two nodes of one folder (FileSortType and FileSortOrder for two files).
  int CompareShellNodes(const TShellNode& a, const TShellNode& b) const;
  QIcon IconOf(const TShellNode& node) const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  // A notch of the wheel scrolls by a page.
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

 private:
  friend class TShellNameEditor;

  void Reload(bool keepPath);
  void LoadRoot();
  void SetRootNode(const TItemIdList& list);
  TItemIdList ParsePathText(const std::string& path) const;
  void SelectNode(TShellNode* node);
  void SortChildren(TShellNode* node, bool recursive);
  // Sets ShowIcons or ShowLinkOverlay and gives every node its icon again.
  void SetIconSwitch(bool& icon, bool value);

  unsigned ListingFlags() const;
  void FillChildren(TShellNode* node, bool all);
  struct TListing;
  bool AddItem(TListing& listing, const shellns::TShellItem& item);
  void Expanded(QTreeWidgetItem* item);
  void Collapsed(QTreeWidgetItem* item);
  // Asks the handler; a refusal takes the change back.
  bool ChangeAllowed(const TExpansionEvent& handler, TShellNode* node,
                     void (QTreeWidget::*takeBack)(const QTreeWidgetItem*));
  void StartSeenWatches();

  void SetUpEditing();
  void EndLabelEdit(TShellNode* node, const QString& text);
  void ShowShellMenu(TShellNode* node, const QPoint& at);
  void ItemChanged(QTreeWidgetItem* item);
  void VolumesChanged();
  void VolumeChanged(TShellNode* node, bool removed);

  bool rootUsePIDL_ = true;
  TPidls rootPIDL_ = PIDL_DESKTOP;
  std::string rootDir_ = "C:\\";
  TItemIdList userDefinedRoot_;  // the desktop until set
  unsigned options_ = TF_FOLDERS;
  std::vector<std::string> masks_{"*.*"};
  bool fileMaskUse_ = false;
  bool showVirtualFolders_ = true;
  bool showLinkOverlay_ = true;
  bool showIcons_ = true;
  TFileSortType fileSortType_ = so_Name;
  TFileSortOrder fileSortOrder_ = so_Ascending;
  bool checkBoxes_ = false;
  bool undoingExpansion_ = false;  // a refused expansion or collapse is being taken back

  TFolderWatcher watcher_;
  TShellItemMenu* itemMenu_;
  TShellNameEditor* nameEditor_ = nullptr;
  std::vector<std::string> mountPoints_;
  mutable std::vector<QPersistentModelIndex> seenLeaves_;
  mutable TShellIcons icons_;
};

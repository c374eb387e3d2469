#pragma once
// The customizing form's Commands page: the manager's visible categories, the commands of the
// selected one (dragged from here onto bars and menus) and the selected command's description.
#include <QWidget>

class QLabel;
class QListWidget;
class TbxBarItem;
class TbxBarManager;
class TbxCommandsListBox;

class TbxCommandsPage : public QWidget {
  Q_OBJECT

 public:
  explicit TbxCommandsPage(TbxBarManager& manager);

  QListWidget& Categories() const { return *categories_; }
  TbxCommandsListBox& Commands() const { return *commands_; }
  QLabel& Description() const { return *description_; }

  // Rebuilds the commands of the selected category.
  void CategoryClicked();
  // Shows the selected command's description.
  void CommandClicked();
  // Repaints the commands and shows the description again.
  void Refresh();
  // Selects the item's category when `force` or it differs, then the item.
  void SelectItem(TbxBarItem& item, bool force);
  // After an item went: rebuilds the commands, keeping the selected row within them.
  void RefreshItems();
  void RefreshCategoryOf(TbxBarItem& item);
  // The commands list's colour follows the style.
  void UpdateStyle();

 private:
  int SelectedCategory() const;

  TbxBarManager& manager_;
  QListWidget* categories_;
  TbxCommandsListBox* commands_;
  QLabel* description_;
};

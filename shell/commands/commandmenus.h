#pragma once
// The menu bar of a main window and the popup menus of the pages, the project tree and the
// editor, built from the menu layout with the commands' actions. Every menu calls back when it
// is about to show.
#include <functional>
#include <map>
#include <string>
#include <vector>

class QMainWindow;
class QMenu;
class TCommandActions;
class TCommandRegistry;

class TCommandMenus {
 public:
  TCommandMenus(QMainWindow& window, const TCommandRegistry& commands,
                const TCommandActions& actions, std::function<void()> aboutToShow);

  // A menu by its path ("File/Send &To") or a popup's sub-menu by its id; nullptr for none.
  QMenu* Menu(const std::string& path) const;
  QMenu* PagesPopup() const { return pagesPopup_; }
  QMenu* TreePopup() const { return treePopup_; }
  QMenu* EditPopup() const { return editPopup_; }

 private:
  void BuildMenuBar(const TCommandRegistry& commands);
  QMenu* BuildPopup(const std::vector<std::string>& items);
  void CallBackOnShow(QMenu* menu);

  QMainWindow& window_;
  const TCommandActions& actions_;
  std::function<void()> aboutToShow_;
  std::map<std::string, QMenu*> menus_;
  QMenu* pagesPopup_ = nullptr;
  QMenu* treePopup_ = nullptr;
  QMenu* editPopup_ = nullptr;
};

#pragma once
// The toolbars of a main window, built from the bar layout with the commands' actions, and the
// "Editor Mode:" box of the edit bar, which calls back with the item chosen.
#include <functional>
#include <map>
#include <string>

class QComboBox;
class QMainWindow;
class QToolBar;
class TCommandActions;

class TCommandBars {
 public:
  TCommandBars(QMainWindow& window, const TCommandActions& actions,
               std::function<void(int)> editorModeChosen);

  // The bar by its object name, nullptr for none.
  QToolBar* Bar(const std::string& name) const;
  QComboBox* EditorModeBox() const { return modeBox_; }
  // The first-start rows of the top dock: a whole-row bar alone, the others in layout order on
  // rows that hold their buttons at the given width.
  void ArrangeTopRows(int width) const;

 private:
  QComboBox* AddEditorModeBox(QToolBar* bar, std::function<void(int)> chosen);

  QMainWindow& window_;
  std::map<std::string, QToolBar*> bars_;
  QComboBox* modeBox_ = nullptr;
};

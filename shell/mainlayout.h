#pragma once
// The main window's panes: the navigation pane with the project tree and the image preview, the
// source and preview tabs around the editor pages, the console and message tabs, and the status
// panels.
class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;
class TImagePreview;
class TPreviewSheet;
class TProjTree;

struct TMainLayout {
  // The panes in a splitter of the window's; the status panels come later, below the bars.
  static TMainLayout BuildPanes(QMainWindow& window);
  void AddStatusPanels(QMainWindow& window);
  // Collapses or widens the navigation pane.
  void SetNavWidth(int width);

  QSplitter* MainSplitter = nullptr;
  QTabWidget* NavPages = nullptr;
  QWidget* ProjSheet = nullptr;
  QWidget* DiskSheet = nullptr;
  TImagePreview* ImgPan = nullptr;
  TProjTree* ProjTree = nullptr;
  QTabWidget* ParentPages = nullptr;
  TPreviewSheet* Preview = nullptr;
  QTabWidget* EditPages = nullptr;
  QTabWidget* ConPages = nullptr;
  QListWidget* MessList = nullptr;
  QPushButton* ClearMessages = nullptr;
  QLabel* StatusPanels[4] = {};
};

#pragma once
// The folder tree: the file system's folders (files left out) in a tree view. Path is the chosen
// folder in the Windows form; a folder chosen by the user is reported through OnChange.
#include <QTreeView>
#include <functional>
#include <string>

class QFileSystemModel;

class TShellTree : public QTreeView {
 public:
  explicit TShellTree(QWidget* parent = nullptr);

  // The chosen folder with a trailing backslash; "" when none.
  std::string Path() const;
  // Selects the folder's node, expanding the nodes above it; OnChange is not called. A folder
  // the tree does not know leaves the selection.
  void SetPath(const std::string& folder);

  std::function<void(const std::string& folder)> OnChange;

 private:
  QFileSystemModel* FFolders;
};

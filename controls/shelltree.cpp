#include "controls/shelltree.h"

#include <QFileSystemModel>
#include <QHeaderView>

#include "platform/files.h"

TShellTree::TShellTree(QWidget* parent) : QTreeView(parent) {
  FFolders = new QFileSystemModel(this);
  FFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  FFolders->setRootPath("/");
  setModel(FFolders);
  for (int column = 1; column < FFolders->columnCount(); ++column) hideColumn(column);
  header()->hide();
  // Folders load in the background: the chosen one is brought into view once its parents are
  // there.
  connect(FFolders, &QFileSystemModel::directoryLoaded, this, [this] {
    if (currentIndex().isValid()) scrollTo(currentIndex(), PositionAtCenter);
  });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&) {
            if (OnChange) OnChange(Path());
          });
}

std::string TShellTree::Path() const {
  const QModelIndex index = currentIndex();
  if (!index.isValid()) return {};
  std::string folder = files::FromNative(FFolders->filePath(index).toStdString());
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

void TShellTree::SetPath(const std::string& folder) {
  const QModelIndex index = FFolders->index(QString::fromStdString(files::ToNative(folder)));
  if (!index.isValid() || currentIndex() == index) return;
  const bool blocked = selectionModel()->blockSignals(true);
  setCurrentIndex(index);
  selectionModel()->blockSignals(blocked);
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) expand(up);
  scrollTo(index);
}

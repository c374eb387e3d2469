// Shows the add-file dialog with its folder tree at a sample folder, that folder expanded and the
// tree's item menu open on it, until it is closed.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <string>

#include "controls/shelltree.h"
#include "platform/files/files.h"
#include "site/addfiles/addfileform.h"
#include "tests/site/showcase/showcase_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const ShowcaseSetup setup(argc, argv, "addfile");
  const QString folder = QDir::tempPath() + "/showcase-tree";
  for (const char* sub : {"Сайт/images", "Сайт/css", "docs", "старые страницы"})
    QDir().mkpath(folder + "/" + QString::fromUtf8(sub));
  QFile::link(folder + "/docs", folder + "/docs link");
  QFile page(folder + "/index.htm");
  page.open(QIODevice::WriteOnly);
  TAddFileForm dialog;
  dialog.resize(760, 560);
  dialog.move(10, 10);
  dialog.show();
  dialog.ShowFolder(files::FromNative(folder.toStdString()));
  TShellTree& tree = *dialog.ShellTreeView1;
  tree.scrollToItem(tree.currentItem(), QAbstractItemView::PositionAtCenter);
  QTimer::singleShot(500, [&tree] {
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(tree.viewport(), &key);
  });
  return app.exec();
}

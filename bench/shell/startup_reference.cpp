// The reference of startup_bench: the least a Qt Widgets editor starts with, a main window of
// the program's size holding a menu bar, a tree and a text editor.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (const char* title : {"&Файл", "&Правка", "&Вид", "П&роект", "&Теги", "Вст&авка", "Фор&мат",
                            "&Сервис", "Спр&авка"})
    window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Пункт"));
  auto* split = new QSplitter(&window);
  auto* tree = new QTreeWidget(split);
  tree->setHeaderHidden(true);
  tree->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Сайт"))));
  auto* text = new QPlainTextEdit(split);
  split->setSizes({160, 840});
  window.setCentralWidget(split);
  window.resize(1000, 700);
  window.show();
  text->setFocus();
  return QApplication::exec();
}

// The golden sheets of the looks, twice their size, and the themed look drawn live in the
// program's running style (QT_STYLE_OVERRIDE chooses another).
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <string>

#include "platform/style/qtvisualstyle.h"
#include "tests/bars/barsheets.h"

namespace {

// Scaling uses Qt's default fast transformation, so each pixel becomes a sharp 2 by 2 block and
// single-pixel lines can be checked by eye.
QLabel* Picture(const QImage& image) {
  auto* label = new QLabel;
  label->setPixmap(QPixmap::fromImage(image.scaled(image.size() * 2)));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// A file that cannot be read gives a null image, which leaves its label empty and the rest of the
// window intact.
QImage Golden(const char* name) {
  return QImage(QString(BP_BARS_GOLDEN_DIR) + "/" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TQtVisualStyle running;
  InstallVisualStyle(&running);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Панели: образцы видов"));
  auto* grid = new QGridLayout(&window);
  const struct {
    const char* title;
    const char* name;
  } looks[] = {{"Стандартный", "standard"},
               {"Улучшенный", "enhanced"},
               {"Плоский", "flat"},
               {"Office 2003", "office2003"},
               {"Тема (Fusion)", "themed_fusion"}};
  // Each look in a cell of two columns: its name, its dock, and its two menus side by side.
  auto cell = [&](int index, const QString& title, const QImage& toolbar, const QImage& menu,
                  const QImage& extras) {
    // Built without a parent; adding it to the grid below hands it and its widgets to the window.
    auto* box = new QVBoxLayout;
    box->setSpacing(2);
    box->addWidget(new QLabel(title));
    box->addWidget(Picture(toolbar));
    auto* menus = new QHBoxLayout;
    menus->addWidget(Picture(menu));
    menus->addWidget(Picture(extras));
    menus->addStretch();
    box->addLayout(menus);
    box->addStretch();
    // Cells fill row by row: index 4 lands in row 2, column 0, and index 5 beside it.
    grid->addLayout(box, index / 2, index % 2);
  };
  int index = 0;
  for (const auto& look : looks) {
    const std::string name = look.name;
    cell(index++, QString::fromUtf8(look.title), Golden((name + "_toolbar").c_str()),
         Golden((name + "_menu").c_str()), Golden((name + "_menuextras").c_str()));
  }
  // Here index is 5, so the live sheets sit next to the themed golden ones for comparison. They
  // are drawn now, through the style installed above.
  cell(index, QString::fromUtf8("Тема (текущий стиль)"),
       ToolbarSheet(TbxPainterKind::XP, app.font()), MenuSheet(TbxPainterKind::XP, app.font()),
       MenuExtrasSheet(TbxPainterKind::XP, app.font()));
  window.move(10, 10);
  window.show();
  const int code = app.exec();
  // The style is a local of main, so it is uninstalled before it goes out of scope.
  InstallVisualStyle(nullptr);
  return code;
}

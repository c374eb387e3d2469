// Shows every part of the Qt-style visual-style layer in each of its states, one row per part,
// until the window is closed.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>
#include <string>

#include "look/thememanager.h"
#include "platform/style/qtvisualstyle.h"

namespace {

constexpr int kRow = 25, kCell = 24, kLabel = 230, kColumns = 2;

// The layer is held by reference and used at every paint, so it must outlive the view.
class TPartsView : public QWidget {
 public:
  explicit TPartsView(TQtVisualStyle& layer, const QString& styleName) : layer_(layer) {
    // Rounded up so that an odd count keeps its last part: 7 parts in 2 columns give (7 + 1) / 2 =
    // 4 rows.
    const int rows = (static_cast<int>(TQtVisualStyle::Parts().size()) + kColumns - 1) / kColumns;
    setWindowTitle("Theme parts: " + styleName);
    setFixedSize(kColumns * (kLabel + 16 * kCell + 10), 30 + rows * kRow);
  }

 protected:
  // Drawn into an image first, as the bar windows draw into their back buffers.
  void paintEvent(QPaintEvent*) override {
    QImage buffer(size(), QImage::Format_RGB32);
    DrawParts(buffer);
    QPainter(this).drawImage(0, 0, buffer);
  }

 private:
  void DrawParts(QImage& buffer) {
    QPainter painter(&buffer);
    // A new QImage holds undefined pixels, so the whole area is filled before anything else is
    // drawn.
    painter.fillRect(rect(), palette().window());
    painter.drawText(QRect(8, 4, width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle() + "   (columns: states 1, 2, 3 ...)");
    const auto& parts = TQtVisualStyle::Parts();
    const int rows = (static_cast<int>(parts.size()) + kColumns - 1) / kColumns;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const TQtThemePart& part = parts[i];
      // Parts run down the first column, then the next: with 4 rows, index 5 lands in column 1,
      // row 1. Without parts rows is 0, but the loop body that divides by it does not run.
      const int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
      const int x = 8 + column * (kLabel + 16 * kCell + 10), y = 30 + row * kRow;
      painter.drawText(QRect(x, y, kLabel - 6, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                       ThemeClassName(part.Class) + " " + QString::number(part.Part) + " " +
                           QString::fromLatin1(part.Name));
      // The handle comes from the installed layer but is drawn with layer_, so both must be the
      // same object, as main arranges.
      HTHEME theme = GetThemeHandle(part.Class);
      // States count from 1, so state 1 takes the first cell.
      for (int state = 1; state <= part.States; ++state)
        layer_.DrawThemeBackground(
            theme, painter, part.Part, state,
            QRect(x + kLabel + (state - 1) * kCell, y + 2, kCell - 3, kRow - 5), nullptr);
    }
  }

  TQtVisualStyle& layer_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string which = argc > 1 ? argv[1] : "app";
  // Declared before the layer, which gets the raw pointer, so the style is destroyed after it. It
  // stays null unless the argument is "fusion".
  std::unique_ptr<QStyle> fusion(which == "fusion" ? QStyleFactory::create("Fusion") : nullptr);
  TQtVisualStyle layer(fusion.get());
  InstallVisualStyle(&layer);
  TPartsView view(layer, fusion ? QString("Fusion") : QApplication::style()->name());
  view.move(0, 0);
  view.show();
  return QApplication::exec();
}

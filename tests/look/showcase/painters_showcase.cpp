// Shows the look-and-feel painters side by side, one row per look (the native one drawn through
// the Qt-style visual-style layer), until the window is closed.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <vector>

#include "look/lfpainter.h"
#include "look/office11colors.h"
#include "platform/style/qtvisualstyle.h"

namespace {

// Elements are drawn 2 pixels smaller than their slot in both directions, which leaves a gap
// between neighbours: 28 by 32 in a slot of 30 by 34.
constexpr int kRow = 34, kLabel = 90, kCell = 30;

using TDraw =
    std::function<void(const TlkCustomLookAndFeelPainter&, TlkPaintCanvas&, const TRect&)>;

// One column of the window. Draw gets the painter as an argument, so the same entry serves every
// row.
struct TElement {
  const char* Name;
  TDraw Draw;
};

// Builds the columns from left to right. Loop variables are captured by value because the lambdas
// run at paint time, long after the loops have ended.
std::vector<TElement> Elements() {
  std::vector<TElement> list;
  // Counts through the enumerators, which must be consecutive from cxbsDefault to cxbsDisabled.
  // The same holds for the radio and scroll bar loops below.
  for (int state = cxbsDefault; state <= cxbsDisabled; ++state)
    list.push_back({"button", [state](auto& p, auto& c, const TRect& r) {
                      p.PaintCaptionButton(c, r, clDefault, clDefault, true,
                                           TlkPaintButtonState(state), "&Ok");
                    }});
  for (bool checked : {false, true})
    list.push_back({"check", [checked](auto& p, auto& c, const TRect& r) {
                      p.PaintCheckBox(c, Bounds(r.Left + 7, r.Top + 7, 13, 13), cxbsNormal,
                                      checked);
                    }});
  for (int state = cxbsNormal; state <= cxbsPressed; ++state)
    list.push_back({"radio", [state](auto& p, auto& c, const TRect& r) {
                      // The comparison is passed as the checked flag, so the pressed column is the
                      // one that shows the dot.
                      p.PaintRadioButton(c, r.Left + 7, r.Top + 7, TlkPaintButtonState(state),
                                         state == cxbsPressed, false, clNone, false);
                    }});
  for (bool expanded : {false, true})
    list.push_back({"expand", [expanded](auto& p, auto& c, const TRect& r) {
                      // A look may report a smaller button; 9 is the least size used here.
                      const int s = std::max(p.TreeExpandButtonSize(), 9);
                      // Should the painter narrow the clip for its button, restoring it keeps the
                      // later elements of the row from being cut off.
                      c.DC().SaveClip();
                      p.PaintTreeExpandButton(c, Bounds(r.Left + 8, r.Top + 8, s, s), clDefault,
                                              expanded);
                      c.DC().RestoreClip();
                    }});
  list.push_back({"close", [](auto& p, auto& c, const TRect& r) {
                    p.PaintCloseButton(c, Bounds(r.Left + 4, r.Top + 6, 18, 16), cxbsNormal);
                  }});
  for (int part = sbpLineUp; part <= sbpPageDown; ++part)
    list.push_back({"scroll", [part](auto& p, auto& c, const TRect& r) {
                      // The false asks for a vertical bar. Each part is 16 wide and, in a cell 32
                      // high, 28 tall.
                      p.PaintScrollBarPart(c, Bounds(r.Left + 6, r.Top + 2, 16, r.Height() - 4),
                                           false, cxbsNormal, TlkScrollBarPart(part));
                    }});
  list.push_back({"header", [](auto& p, auto& c, const TRect& r) {
                    TlkCellContent cell;
                    cell.Color = clBtnFace;
                    cell.TextBounds = r.Inflated(-3, -3);
                    // Taking 6 pixels off the top and the bottom makes the header 28 by 20. The
                    // sort arrow comes second because the header's fill would cover it.
                    p.PaintHeaderCell(c, r.Inflated(0, -6), false, 0, BF_RECT, cxbsNormal, cell);
                    p.PaintSortArrow(c, r, true);
                  }});
  list.push_back({"filter", [](auto& p, auto& c, const TRect& r) {
                    p.PaintFilterDropDownButton(c, Bounds(r.Left + 6, r.Top + 6, 16, 18),
                                                cxbsNormal, true);
                  }});
  list.push_back({"toggle", [](auto& p, auto& c, const TRect& r) {
                    p.PaintGroupToggleButton(c, Bounds(r.Left + 5, r.Top + 5, 19, 19), cxbsHot,
                                             false);
                  }});
  list.push_back({"move", [](auto& p, auto& c, const TRect& r) {
                    p.PaintMoveButton(c, Bounds(r.Left + 5, r.Top + 5, 19, 19), cxbsNormal);
                  }});
  list.push_back({"pin", [](auto& p, auto& c, const TRect& r) {
                    p.PaintPinButton(c, Bounds(r.Left + 3, r.Top + 5, 22, 20), clDefault, true,
                                     cxbsNormal);
                  }});
  return list;
}

class TPaintersView : public QWidget {
 public:
  // The elements are built in the initialiser list since the window's width depends on their
  // number. The height is 10 + 5 * 34 = 180, which leaves 5 pixels above and below the rows.
  TPaintersView() : elements_(Elements()) {
    setWindowTitle("Look-and-feel painters");
    setFixedSize(kLabel + static_cast<int>(elements_.size()) * kCell + 10, 10 + 5 * kRow);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage buffer(size(), QImage::Format_RGB32);
    {
      // This painter must end before buffer is copied to the widget, hence the block around it.
      QPainter painter(&buffer);
      painter.fillRect(rect(), palette().window());
      // The loop below and the window's height both count on five entries, so a look added here
      // needs both changed.
      const struct {
        const char* Name;
        const TlkCustomLookAndFeelPainter& Painter;
      } looks[] = {{"flat", LookAndFeelPainter(lfFlat)},
                   {"standard", LookAndFeelPainter(lfStandard)},
                   {"ultra-flat", LookAndFeelPainter(lfUltraFlat)},
                   {"Office 2003", LookAndFeelPainter(lfOffice11)},
                   {"native", NativeLookAndFeelPainter()}};
      for (int row = 0; row < 5; ++row) {
        const int y = 5 + row * kRow;
        painter.drawText(QRect(6, y, kLabel, kRow), Qt::AlignVCenter, looks[row].Name);
        TDC dc(painter);
        TlkPaintCanvas canvas(dc);
        canvas.SetFont(font());
        for (std::size_t i = 0; i < elements_.size(); ++i)
          elements_[i].Draw(looks[row].Painter, canvas,
                            Bounds(kLabel + static_cast<int>(i) * kCell, y, kCell - 2, kRow - 2));
      }
    }
    QPainter(this).drawImage(0, 0, buffer);
  }

 private:
  std::vector<TElement> elements_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TQtVisualStyle layer;
  // Installed before the view exists, since the native row draws through it. layer is a local of
  // main and so outlives the event loop and the view.
  InstallVisualStyle(&layer);
  // Held for the whole run, so the Office 11 row finds its resources at each repaint.
  RetainOffice11Resources();
  TPaintersView view;
  view.move(0, 0);
  view.show();
  // The result is kept so that the release can still run before main returns; once exec() is back,
  // no more paint events are handled.
  const int result = QApplication::exec();
  ReleaseOffice11Resources();
  return result;
}

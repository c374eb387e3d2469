#pragma once
// Rows of text that hold every letter whole. A font's ascent and descent do not always reach as
// far as its accented capitals ("Ü", "Å", "Ё", "Ώ") and letters with hooks below ("Ç", "Ą"); a
// row as high as the font's line, clipped to itself, cuts their marks off. A text row is that
// line plus, above and below, the most any of those letters reaches beyond it, so that the line
// centred in the row shows them whole.
#include <QProxyStyle>

class QFont;

// The most the tall and deep letters reach beyond the font's ascent or descent; 0 for none.
int LetterOvershoot(const QFont& font);
// The height of a row whose text, centred, shows every letter whole.
int TextRowHeight(const QFont& font);

// The program's Qt style: the running style, with item-view rows and drop-down lists (combo box
// pop-ups included) of text rows.
class TTextRowsStyle : public QProxyStyle {
 public:
  // Over the style of that name (QStyleFactory's keys).
  using QProxyStyle::QProxyStyle;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  // Gives a combo box's drop-down list the style's item rows in place of Qt's own delegate,
  // which sizes its rows by the font's line alone.
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};

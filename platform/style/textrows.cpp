/*
 * Measures how far a font's marks reach past its ascent and descent, and makes item rows taller by
 * that much on both sides. The style applies the height when Qt asks for an item's size, and
 * replaces the stock delegate of combo boxes so that their pop-up rows ask the style too.
 */
#include "platform/style/textrows.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Capitals with marks above, and letters with marks or hooks below, of the scripts users type.
const QString& TallAndDeepLetters() {
  static const QString letters = QString::fromUtf8("ÅÉÊÜǺŚŻЁЙЇΏΫÇĄŞŢŲçąşţųјру");
  return letters;
}

}  // namespace

int LetterOvershoot(const QFont& font) {
  // Measuring glyphs costs; rows are asked for often, of few fonts.
  static QHash<QString, int> known;
  const auto found = known.constFind(font.key());
  if (found != known.cend()) return *found;
  const QFontMetrics metrics(font);
  const QRect ink = metrics.tightBoundingRect(TallAndDeepLetters());
  // Ink above the baseline has a negative top, and bottom is the last inked row, hence the + 1.
  // With ascent 12 and descent 4, ink from -14 to 3 gives max(0, 2, 0) = 2.
  const int overshoot =
      std::max({0, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
  known.insert(font.key(), overshoot);
  return overshoot;
}

int TextRowHeight(const QFont& font) {
  return QFontMetrics(font).height() + 2 * LetterOvershoot(font);
}

QSize TTextRowsStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const {
  QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
  if (type != CT_ItemViewItem || !option) return result;
  const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
  // Rows without text keep the base style's size, and a row that is already taller is not shrunk.
  if (item && (item->features & QStyleOptionViewItem::HasDisplay) && !item->text.isEmpty())
    result.setHeight(std::max(result.height(), TextRowHeight(item->font)));
  return result;
}

void TTextRowsStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  auto* box = qobject_cast<QComboBox*>(widget);
  // The exact class name spares delegates set by others, and stops a second polish from making
  // another. The box, as parent, owns the new one.
  if (box && qstrcmp(box->itemDelegate()->metaObject()->className(), "QComboBoxDelegate") == 0)
    box->setItemDelegate(new QStyledItemDelegate(box));
}

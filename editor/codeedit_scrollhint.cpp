/*
 * Builds the hint text for the current top line and shows it as a tooltip just inside the editor's
 * right edge, if eoShowScrollHint is set.
 */
#include "editor/codeedit_scrollhint.h"

#include <QScrollBar>
#include <QToolTip>

#include "platform/wintext.h"

std::string ScrollHintText(TScrollHintFormat format, int topLine, int linesInWindow,
                           int lineCount) {
  if (format == shfTopToBottom)
    return std::to_string(topLine) + " - " +
           std::to_string(topLine + std::min(linesInWindow, lineCount - topLine));
  return "Top Line: " + std::to_string(topLine);
}

void ShowScrollHint(TCustomCodeEdit& editor) {
  if (!(editor.Options() & eoShowScrollHint)) return;
  QString text = wintext::ToQt(ScrollHintText(editor.ScrollHintFormat(), editor.TopLine(),
                                              editor.LinesInWindow(),
                                              editor.GetDisplayLineCount()));
  QRect area = QFontMetrics(QToolTip::font()).boundingRect(QRect(0, 0, 200, 1000),
                                                           Qt::TextWordWrap, text);
  int y = 10;
  if (editor.Options() & eoScrollHintFollows) {
    QScrollBar* bar = editor.verticalScrollBar();
    int arrow = bar->width();
    // At least 1: with minimum and maximum equal, the division below would be by zero.
    int range = std::max(bar->maximum() - bar->minimum(), 1);
    // Height 400, bar width 16, value 50 of 100: 16 + 368 * 50 / 100 = 200, plus half the hint's
    // height.
    y = arrow + (editor.height() - 2 * arrow) * (bar->value() - bar->minimum()) / range +
        area.height() / 2;
  }
  QPoint at(editor.width() - area.width() - 4, y);
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, ColorToQColor(editor.ScrollHintColor()));
  QToolTip::setPalette(palette);
  QToolTip::showText(editor.mapToGlobal(at), text, &editor);
}

void HideScrollHint() { QToolTip::hideText(); }

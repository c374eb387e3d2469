/*
 * Keeps one label per viewport and finds it again by object name, so no pointer to it is stored.
 * Showing creates the label on first use, then renews its colours, text, size and place; hiding
 * keeps it for the next time.
 */
#include "editor/control/scrollhint.h"

#include <QLabel>
#include <QScrollBar>
#include <QStyle>

#include "platform/text/wintext.h"

namespace {

constexpr const char* kHintName = "scrollHint";

QLabel* HintOf(const TCustomCodeEdit& editor) {
  return editor.viewport()->findChild<QLabel*>(kHintName, Qt::FindDirectChildrenOnly);
}

}  // namespace

std::string ScrollHintText(TScrollHintFormat format, int topLine, int linesInWindow,
                           int lineCount) {
  if (format == shfTopToBottom)
    return std::to_string(topLine) + " - " +
           std::to_string(topLine + std::min(linesInWindow, lineCount - topLine));
  return "Top Line: " + std::to_string(topLine);
}

void ShowScrollHint(TCustomCodeEdit& editor) {
  if (!(editor.Options() & eoShowScrollHint)) return;
  QWidget* area = editor.viewport();
  QLabel* hint = HintOf(editor);
  if (!hint) {
    hint = new QLabel(area);
    hint->setObjectName(kHintName);
    hint->setFrameShape(QFrame::Box);
    hint->setMargin(2);
    hint->setAutoFillBackground(true);
    // Its own roles: a child of the text area would take the area's background.
    hint->setBackgroundRole(QPalette::ToolTipBase);
    hint->setForegroundRole(QPalette::ToolTipText);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QPalette palette = hint->palette();
  palette.setColor(QPalette::ToolTipBase, ColorToQColor(editor.ScrollHintColor()));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  hint->setPalette(palette);
  hint->setText(
      wintext::ToQt(ScrollHintText(editor.ScrollHintFormat(), editor.TopLine(),
                                   editor.LinesInWindow(), editor.GetDisplayLineCount())));
  hint->adjustSize();
  hint->resize(std::min(hint->width(), 200), hint->height());
  QSize size = hint->size();
  int y = 10;
  if (editor.Options() & eoScrollHintFollows) {
    QScrollBar* bar = editor.verticalScrollBar();
    int arrow = editor.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    // At least 1, so that a text that fits the window doesn't divide by zero below.
    int range = std::max(bar->maximum() - bar->minimum(), 1);
    // Adding half the range rounds to the nearest pixel. Height 420, arrow 10, range 200 and
    // position 50 give 10 + 20100 / 200 = 110, plus half the label's height.
    y = arrow +
        ((area->height() - 2 * arrow) * (bar->value() - bar->minimum()) + range / 2) / range +
        size.height() / 2;
  }
  // Inside the text area, clear of the scroll bar and of the control's edges.
  y = std::clamp(y, 0, std::max(area->height() - size.height(), 0));
  hint->move(std::max(area->width() - size.width() - 4, 0), y);
  hint->show();
  hint->raise();
  // Paints at once instead of waiting for the event loop.
  hint->repaint();
}

void HideScrollHint(TCustomCodeEdit& editor) {
  if (QLabel* hint = HintOf(editor)) hint->hide();
}

// Repainting a 120 x 60 view of the 1,000,000-line file beside QPlainTextEdit showing the same
// text in the same resolved font, 120 columns by 60 lines of its own line spacing, both rendered
// off screen into an image: the view at the top, and jumps between the first and the last line
// with their repaints. Goal: at most half QPlainTextEdit's time.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"
#include "platform/wintext.h"

namespace {

constexpr int kRepaints = 50;

constexpr double kGoal = 0.5;

void Row(const char* what, const bench::TPair& pair) {
  bench::PrintRow(what, bench::Millis(pair.ours.seconds / kRepaints),
                  bench::Millis(pair.reference.seconds / kRepaints), pair.ratio);
  bench::CheckGoal(what, pair.ratio, kGoal);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  TCodeEdit ours;
  ours.Lines().LoadFromBytes(bench::MillionLines());
  ours.show();
  for (int i = 0; i < 2; ++i) {
    const QSize wanted(ours.GutterWidth() + 2 + 120 * ours.CharWidth(), 60 * ours.LineHeight());
    ours.resize(ours.size() + wanted - ours.viewport()->size());
  }
  QPlainTextEdit qt;
  qt.setFont(ours.Font());
  qt.setLineWrapMode(QPlainTextEdit::NoWrap);
  qt.setPlainText(wintext::ToQt(bench::MillionLines()));
  qt.show();
  const int margin = static_cast<int>(qt.document()->documentMargin());
  const QFontMetrics metrics(qt.font());
  const QSize qtView(120 * metrics.horizontalAdvance('x') + 2 * margin,
                     60 * metrics.lineSpacing() + 2 * margin);
  qt.resize(qt.size() + qtView - qt.viewport()->size());
  QApplication::processEvents();
  if (QFontInfo(qt.font()).family() != QFontInfo(ours.Font()).family() ||
      ours.LinesInWindow() != 60 || ours.CharsInWindow() != 120) {
    std::fprintf(stderr, "the two views differ in font or size\n");
    return 1;
  }
  QImage ourImage(ours.viewport()->size(), QImage::Format_RGB32);
  QImage qtImage(qt.viewport()->size(), QImage::Format_RGB32);
  const auto paintOurs = [&] {
    QPainter painter(&ourImage);
    ours.PaintView(painter, ourImage.rect());
  };
  const auto paintQt = [&] { qt.viewport()->render(&qtImage); };

  bench::PrintTitle("Repaint of a 120 x 60 view of the 1,000,000-line file, per repaint, warm",
                    "QPlainTextEdit");
  Row("view at the top", bench::Compare(
                             bench::RunWarm, 7,
                             [&] {
                               for (int i = 0; i < kRepaints; ++i) paintOurs();
                             },
                             [&] {
                               for (int i = 0; i < kRepaints; ++i) paintQt();
                             }));
  QScrollBar* bar = qt.verticalScrollBar();
  Row("jump between first and last line", bench::Compare(
                                              bench::RunWarm, 7,
                                              [&] {
                                                for (int i = 0; i < kRepaints; ++i) {
                                                  ours.SetTopLine(i % 2 ? 1 : 1000000);
                                                  paintOurs();
                                                }
                                              },
                                              [&] {
                                                for (int i = 0; i < kRepaints; ++i) {
                                                  bar->setValue(i % 2 ? 0 : bar->maximum());
                                                  paintQt();
                                                }
                                              }));
  return bench::GoalsExitCode();
}

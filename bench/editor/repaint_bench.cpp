// Repainting a 120 x 60 view of the 1,000,000-line file beside QPlainTextEdit showing the same
// text in the same resolved font, 120 columns by 60 lines of its own line spacing, both rendered
// off screen into an image: the view at the top, and jumps between the first and the last line
// with their repaints; then the view at the top with line numbers, beside QPlainTextEdit with
// its own line-number area. Goal: at most half QPlainTextEdit's time.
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
#include <functional>

#include "bench/editor/numberedplainedit.h"
#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kRepaints = 50;

constexpr double kGoal = 0.5;

void Row(const char* what, const bench::TPair& pair) {
  bench::PrintRow(what, bench::Millis(pair.ours.seconds / kRepaints),
                  bench::Millis(pair.reference.seconds / kRepaints), pair.ratio);
  bench::CheckGoal(what, pair.ratio, kGoal);
}

std::function<void()> Repeated(const std::function<void()>& paint) {
  return [paint] {
    for (int i = 0; i < kRepaints; ++i) paint();
  };
}

// The editor's text area 120 columns by 60 lines beside its gutter.
void SizeOurs(TCodeEdit& edit) {
  for (int i = 0; i < 2; ++i) {
    const QSize wanted(edit.GutterWidth() + 2 + 120 * edit.CharWidth(), 60 * edit.LineHeight());
    edit.resize(edit.size() + wanted - edit.viewport()->size());
  }
}

// The same text, font and view size in QPlainTextEdit.
void LoadQt(QPlainTextEdit& qt, const QFont& font) {
  qt.setFont(font);
  qt.setLineWrapMode(QPlainTextEdit::NoWrap);
  qt.setPlainText(wintext::ToQt(bench::MillionLines()));
  qt.show();
  const int margin = static_cast<int>(qt.document()->documentMargin());
  const QFontMetrics metrics(qt.font());
  const QSize qtView(120 * metrics.horizontalAdvance('x') + 2 * margin,
                     60 * metrics.lineSpacing() + 2 * margin);
  qt.resize(qt.size() + qtView - qt.viewport()->size());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  TCodeEdit ours;
  ours.Lines().LoadFromBytes(bench::MillionLines());
  ours.show();
  SizeOurs(ours);
  QPlainTextEdit qt;
  LoadQt(qt, ours.Font());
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
  Row("view at the top", bench::Compare(bench::RunWarm, 7, Repeated(paintOurs), Repeated(paintQt)));
  QScrollBar* bar = qt.verticalScrollBar();
  int ourJumps = 0, qtJumps = 0;
  Row("jump between first and last line",
      bench::Compare(bench::RunWarm, 7, Repeated([&] {
                       ours.SetTopLine(++ourJumps % 2 ? 1 : 1000000);
                       paintOurs();
                     }),
                     Repeated([&] {
                       bar->setValue(++qtJumps % 2 ? 0 : bar->maximum());
                       paintQt();
                     })));

  ours.SetTopLine(1);
  ours.Gutter().SetShowLineNumbers(true);
  ours.Gutter().SetAutoSize(true);
  SizeOurs(ours);
  TNumberedPlainEdit numbered;
  LoadQt(numbered, ours.Font());
  QApplication::processEvents();
  if (ours.LinesInWindow() != 60 || ours.CharsInWindow() != 120) {
    std::fprintf(stderr, "the numbered view is not 120 x 60\n");
    return 1;
  }
  QImage numberedImage(ours.viewport()->size(), QImage::Format_RGB32);
  QImage qtText(numbered.viewport()->size(), QImage::Format_RGB32);
  QImage qtNumbers(numbered.NumberArea().size(), QImage::Format_RGB32);
  Row("view at the top, line numbers", bench::Compare(bench::RunWarm, 7, Repeated([&] {
                                                        QPainter painter(&numberedImage);
                                                        ours.PaintView(painter,
                                                                       numberedImage.rect());
                                                      }),
                                                      Repeated([&] {
                                                        numbered.NumberArea().render(&qtNumbers);
                                                        numbered.viewport()->render(&qtText);
                                                      })));
  return bench::GoalsExitCode();
}

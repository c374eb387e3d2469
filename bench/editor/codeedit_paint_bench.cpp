// The shown window's own painting of a 120 x 60 view with line numbers, beside QPlainTextEdit
// showing the same text in the same font and view size, in turns: scrolling by one line (the rows
// still in view are moved, only the new row is painted) in the 1,000,000-line text, plain and
// highlighted, and in a 2,000-line text whose scroll bar thumb moves; and a full repaint of the
// window. QPlainTextEdit paints the text plain, without line numbers: goal at most its time;
// then with its own line-number area: goal at most half its time. (Off-screen repaints of the
// view are repaint_bench's.)
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/editor/numberedplainedit.h"
#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"
#include "platform/text/wintext.h"
#include "tests/editor/stub_highlighter.h"

namespace {

constexpr int kLineCount = 1000000;

std::string MakeText() {
  const std::string words[] = {"<p class=\"x\">", "\t",   "текст"_w, "Link", "</a>", " ", "abc",
                               "Привет"_w,        "<br>", "MiMi",    " = ",  "0123"};
  std::string text;
  unsigned seed = 7;
  for (int line = 0; line < kLineCount; ++line) {
    size_t end = text.size() + 100 + line % 40;
    while (text.size() < end) {
      seed = seed * 1103515245u + 12345u;
      text += words[(seed >> 16) % std::size(words)];
    }
    text += "\r\n";
  }
  return text;
}

constexpr int kSteps = 50;  // scroll steps or repaints per run
constexpr int kRounds = 5;

// The first `lines` lines of the text.
std::string Text(int lines) {
  static const std::string text = MakeText();
  size_t end = 0;
  for (int line = 0; line < lines; ++line) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

// An editor whose text area is 120 columns by 60 rows, with line numbers, and QPlainTextEdit
// with the same text, font and view size (with its line-number area when `qtNumbers`); both
// shown, scrolled to line 1000.
class TBenchWindows {
 public:
  TBenchWindows(bool highlighted, int lines, bool qtNumbers)
      : qt_(qtNumbers ? std::make_unique<TNumberedPlainEdit>()
                      : std::make_unique<QPlainTextEdit>()) {
    const std::string text = Text(lines);
    edit_.Lines().LoadFromBytes(text);
    if (highlighted) edit_.SetHighlighter(&highlighter_);
    edit_.Gutter().SetShowLineNumbers(true);
    edit_.Gutter().SetAutoSize(true);
    edit_.show();
    for (int i = 0; i < 2; ++i) {
      QSize viewport = edit_.viewport()->size();
      QSize wanted(edit_.GutterWidth() + 2 + 120 * edit_.CharWidth(), 60 * edit_.LineHeight());
      edit_.resize(edit_.size() + wanted - viewport);
    }
    qt_->setFont(edit_.Font());
    qt_->setLineWrapMode(QPlainTextEdit::NoWrap);
    qt_->setPlainText(wintext::ToQt(text));
    qt_->show();
    qt_->resize(qt_->size() + QSize(120 * edit_.CharWidth(), 60 * edit_.LineHeight()) -
                qt_->viewport()->size());
    edit_.SetTopLine(1000);
    qt_->verticalScrollBar()->setValue(999);
    QApplication::processEvents();
  }

  // kSteps scrolls by one line, down and up in turn, each painted by the window.
  void ScrollOurs() {
    for (int i = 0; i < kSteps; ++i) {
      edit_.SetTopLine(edit_.TopLine() + (i % 2 ? -1 : 1));
      QApplication::processEvents();
    }
  }
  void ScrollQt() {
    QScrollBar* bar = qt_->verticalScrollBar();
    for (int i = 0; i < kSteps; ++i) {
      bar->setValue(bar->value() + (i % 2 ? -1 : 1));
      QApplication::processEvents();
    }
  }
  // `numbers` is QPlainTextEdit's line-number area, when it has one.
  static void Repaint(QWidget* viewport, QWidget* numbers = nullptr) {
    for (int i = 0; i < kSteps; ++i) {
      viewport->update();
      if (numbers) numbers->update();
      QApplication::processEvents();
    }
  }
  void RepaintOurs() { Repaint(edit_.viewport()); }
  void RepaintQt() {
    auto* numbered = dynamic_cast<TNumberedPlainEdit*>(qt_.get());
    Repaint(qt_->viewport(), numbered ? &numbered->NumberArea() : nullptr);
  }

 private:
  TStubHighlighter highlighter_;
  TCodeEdit edit_;
  std::unique_ptr<QPlainTextEdit> qt_;
};

void Row(const std::string& what, const bench::TPair& pair, double goal) {
  bench::PrintRow(what, bench::Millis(pair.ours.seconds / kSteps),
                  bench::Millis(pair.reference.seconds / kSteps), pair.ratio);
  bench::CheckGoal(what, pair.ratio, goal);
}

void CompareWindows(const std::string& what, bool highlighted, int lines, bool qtNumbers = false) {
  TBenchWindows windows(highlighted, lines, qtNumbers);
  const double goal = qtNumbers ? 0.5 : 1;
  Row("scroll one line, " + what,
      bench::Compare(
          bench::RunWarm, kRounds, [&] { windows.ScrollOurs(); }, [&] { windows.ScrollQt(); }),
      goal);
  Row("repaint the window, " + what,
      bench::Compare(
          bench::RunWarm, kRounds, [&] { windows.RepaintOurs(); }, [&] { windows.RepaintQt(); }),
      goal);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  bench::PrintTitle("Window painting of a 120 x 60 view, per scroll or repaint, warm",
                    "QPlainTextEdit with the same text, font and view size");
  CompareWindows("1,000,000 lines", false, kLineCount);
  CompareWindows("1,000,000 lines, highlighted", true, kLineCount);
  CompareWindows("2,000 lines, highlighted", true, 2000);
  CompareWindows("1,000,000 lines, Qt with line numbers", false, kLineCount, true);
  return bench::GoalsExitCode();
}

// Painting a 120 x 60 view of a 1,000,000-line file: a full repaint at the top, and a jump to the
// last line with its repaint, rendered off screen into an image, plain and highlighted. Then
// the shown window's own painting: scrolling by one line (the rows still in view are moved,
// only the new row is painted; its painting alone also off screen), also in a 2,000-line text
// whose scroll bar thumb moves, beside a full repaint of the same view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "editor/control/codeedit.h"
#include "platform/wintext.h"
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

// An editor whose text area is 120 columns by 60 rows, with line numbers.
class TBenchEditor {
 public:
  explicit TBenchEditor(bool highlighted, int lines = kLineCount) {
    static const std::string text = MakeText();
    size_t end = 0;
    for (int line = 0; line < lines; ++line) end = text.find("\r\n", end) + 2;
    edit_.Lines().LoadFromBytes(std::string_view(text).substr(0, end));
    if (highlighted) edit_.SetHighlighter(&highlighter_);
    edit_.Gutter().SetShowLineNumbers(true);
    edit_.Gutter().SetAutoSize(true);
    edit_.show();
    for (int i = 0; i < 2; ++i) {
      QSize viewport = edit_.viewport()->size();
      QSize wanted(edit_.GutterWidth() + 2 + 120 * edit_.CharWidth(), 60 * edit_.LineHeight());
      edit_.resize(edit_.size() + wanted - viewport);
    }
    image_ = QImage(edit_.viewport()->size(), QImage::Format_RGB32);
  }

  void Repaint() {
    QPainter painter(&image_);
    edit_.PaintView(painter, image_.rect());
  }
  // Paints one row of the view, as a scroll by one line does with the row it uncovers.
  void RepaintRow(int row) {
    QPainter painter(&image_);
    int height = edit_.LineHeight();
    edit_.PaintView(painter, QRect(0, row * height, image_.width(), height));
  }
  // Lets the shown window paint what became invalid.
  void PaintWindow() { QApplication::processEvents(); }
  TCodeEdit& Edit() { return edit_; }

 private:
  TStubHighlighter highlighter_;
  TCodeEdit edit_;
  QImage image_;
};

void Label(benchmark::State& state, TBenchEditor& editor) {
  state.SetLabel(std::to_string(editor.Edit().CharsInWindow()) + "x" +
                 std::to_string(editor.Edit().LinesInWindow()));
}

void BM_FullRepaint(benchmark::State& state) {
  TBenchEditor editor(state.range(0) != 0);
  for (auto _ : state) editor.Repaint();
  Label(state, editor);
}

void BM_ScrollToLastLineAndRepaint(benchmark::State& state) {
  TBenchEditor editor(state.range(0) != 0);
  bool atEnd = false;
  for (auto _ : state) {
    atEnd = !atEnd;
    editor.Edit().SetTopLine(atEnd ? kLineCount : 1);
    editor.Repaint();
  }
  Label(state, editor);
}

// The second argument is the text's length in lines: in a short text the scroll bar's thumb
// moves with every line and is repainted.
void BM_WindowScrollOneLine(benchmark::State& state) {
  TBenchEditor editor(state.range(0) != 0, static_cast<int>(state.range(1)));
  editor.Edit().SetTopLine(1000);
  editor.PaintWindow();
  bool down = false;
  for (auto _ : state) {
    down = !down;
    editor.Edit().SetTopLine(editor.Edit().TopLine() + (down ? 1 : -1));
    editor.PaintWindow();
  }
  Label(state, editor);
}

// The painting part of a one-line scroll alone: the uncovered row, off screen.
void BM_ScrollOneLinePaintNewRow(benchmark::State& state) {
  TBenchEditor editor(state.range(0) != 0);
  editor.Edit().SetTopLine(1000);
  bool down = false;
  for (auto _ : state) {
    down = !down;
    editor.Edit().SetTopLine(editor.Edit().TopLine() + (down ? 1 : -1));
    editor.RepaintRow(down ? editor.Edit().LinesInWindow() - 1 : 0);
  }
  Label(state, editor);
}

void BM_WindowFullRepaint(benchmark::State& state) {
  TBenchEditor editor(state.range(0) != 0);
  editor.Edit().SetTopLine(1000);
  editor.PaintWindow();
  for (auto _ : state) {
    editor.Edit().viewport()->update();
    editor.PaintWindow();
  }
  Label(state, editor);
}

}  // namespace

BENCHMARK(BM_WindowScrollOneLine)
    ->ArgNames({"highlighted", "lines"})
    ->Args({0, kLineCount})
    ->Args({1, kLineCount})
    ->Args({1, 2000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneLinePaintNewRow)
    ->ArgName("highlighted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFullRepaint)
    ->ArgName("highlighted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint)->ArgName("highlighted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToLastLineAndRepaint)
    ->ArgName("highlighted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

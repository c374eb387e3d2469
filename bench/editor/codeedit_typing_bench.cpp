// Typing 10,000 characters at the top of a 1,000,000-line file, then undoing them all, in an
// editor that is not shown (the model without painting).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "editor/codeedit.h"

namespace {

constexpr int kLineCount = 1000000;
constexpr int kTyped = 10000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "codeedit_typing_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(argc, argv);
  return app;
}

const std::string& Text() {
  static const std::string text = [] {
    std::string result;
    for (int line = 0; line < kLineCount; ++line)
      result += "<p>line " + std::to_string(line) + " of the page text</p>\r\n";
    return result;
  }();
  return text;
}

void BM_TypeThenUndoAll(benchmark::State& state) {
  App();
  TCodeEdit edit;
  edit.Lines().LoadFromBytes(Text());
  edit.SetMaxUndo(4 * kTyped);        // room for every typed character
  const std::string text = edit.GetText();
  for (auto _ : state) {
    edit.SetCaretXY({1, 1});
    for (int i = 0; i < kTyped; ++i)
      edit.ProcessCommand(ecChar, static_cast<char>('a' + i % 26), nullptr);
    while (edit.IsUndoAvailable()) edit.Undo();
  }
  if (edit.GetText() != text) state.SkipWithError("undo did not restore the text");
}
BENCHMARK(BM_TypeThenUndoAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

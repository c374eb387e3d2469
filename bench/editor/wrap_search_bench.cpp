// Word wrap and search through a 1,000,000-line file of lines 60 to 200 columns wide with tabs,
// in an editor whose window is 80 columns wide: re-wrapping every line beside one pass that
// expands every line's tabs into one reused buffer, and searching for a missing 8-letter word
// (match case) beside std::boyer_moore_horspool_searcher over the same lines. Goal: each at most
// its reference's time.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "bench/support/benchsupport.h"
#include "editor/control/codeedit.h"
#include "editor/search/editsearch.h"

namespace {

constexpr int kLineCount = 1000000;
constexpr const char* kMissingWord = "Zqwxvbnm";
constexpr double kGoal = 1;

volatile long long sink;

// The line with its tabs expanded to the next multiple of the width, written over the buffer; a
// UTF-8 character takes one column, whatever its bytes. Gives the line's columns.
std::size_t ExpandTabs(std::string_view line, std::size_t tabWidth, std::string& buffer) {
  buffer.clear();
  std::size_t column = 0;
  for (const char c : line) {
    if (c == '\t') {
      const std::size_t blanks = tabWidth - column % tabWidth;
      buffer.append(blanks, ' ');
      column += blanks;
    } else {
      buffer.push_back(c);
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
  }
  return column;
}

// Lines of words, blanks and tabs, 60 to 200 bytes long, CR LF after each.
std::string MakeText() {
  static const char* const kWords[] = {
      "<td class=\"x\">", "\t", "value", "Link", "</a>", " ", "abc",
      "Привет",           "=",  "\t\t",  "word "};
  std::string text;
  unsigned seed = 11;
  for (int line = 0; line < kLineCount; ++line) {
    seed = seed * 1103515245u + 12345u;
    const size_t end = text.size() + 60 + (seed >> 16) % 141;
    while (text.size() < end) {
      seed = seed * 1103515245u + 12345u;
      text += kWords[(seed >> 16) % std::size(kWords)];
    }
    text.resize(end);
    text += "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  TCodeEdit edit;
  edit.Lines().LoadFromBytes(MakeText());
  edit.show();
  for (int i = 0; i < 2; ++i) {
    const QSize wanted(edit.GutterWidth() + 2 + 80 * edit.CharWidth(), 40 * edit.LineHeight());
    edit.resize(edit.size() + wanted - edit.viewport()->size());
  }
  QApplication::processEvents();
  edit.SetWordWrap(true);
  ICodeEditBufferPlugin& wrap = *edit.WordWrapPlugin();
  TCodeEditStringList& lines = edit.Lines();
  const int tabWidth = edit.TabWidth();

  bench::PrintTitle("Re-wrapping 1,000,000 lines of 60 to 200 columns at width " +
                        std::to_string(edit.CharsInWindow()) + ", warm",
                    "expanding every line's tabs");
  bench::PrintCheckedMillisRow(
      "wrap all lines",
      bench::Compare(
          bench::RunWarm, 7,
          [&] {
            wrap.Reset();
            sink = wrap.RowCount();
          },
          [&] {
            std::string expanded;
            long long columns = 0;
            for (int i = 0; i < lines.Count(); ++i) {
              columns += static_cast<long long>(
                  ExpandTabs(lines.Get(i), static_cast<std::size_t>(tabWidth), expanded));
            }
            sink = columns;
          }),
      kGoal);

  TCodeEditSearch engine;
  edit.SetSearchEngine(&engine);
  const std::string word = kMissingWord;
  const std::boyer_moore_horspool_searcher searcher(word.begin(), word.end());
  bench::PrintTitle("Searching the same lines for a missing 8-letter word, match case, warm",
                    "std::boyer_moore_horspool_searcher");
  bench::PrintCheckedMillisRow("SearchAndReplace",
                               bench::Compare(
                                   bench::RunWarm, 7,
                                   [&] {
                                     edit.SetCaretXY({1, 1});
                                     sink = edit.SearchAndReplace(word, "", sfMatchCase);
                                   },
                                   [&] {
                                     long long found = 0;
                                     for (int i = 0; i < lines.Count(); ++i) {
                                       std::string_view line = lines.Get(i);
                                       found += std::search(line.begin(), line.end(), searcher) !=
                                                line.end();
                                     }
                                     sink = found;
                                   }),
                               kGoal);
  return bench::GoalsExitCode();
}

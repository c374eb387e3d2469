// Scanning 50 MB of HTML, of CSS and of JavaScript through the editor's range scan (ScanRanges of
// a loaded editor), with each language's highlighter and, as the reference, the stub highlighter
// of the painter's tests. Target: 100 MB/s or more for each language.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/codeedit.h"
#include "editor/highlighters/highlighter_css.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_jscript.h"
#include "tests/editor/stub_highlighter.h"

namespace {

constexpr size_t kTextSize = 50u << 20;

QApplication& App() {
  static int argc = 1;
  static char name[] = "highlighter_scan_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(argc, argv);
  return app;
}

// Lines of the language repeated to 50 MB, with a line number so that lines differ.
std::string Repeat(const std::vector<std::string>& lines) {
  std::string text;
  text.reserve(kTextSize + 256);
  for (size_t n = 0; text.size() < kTextSize; ++n) {
    text += lines[n % lines.size()];
    text += std::to_string(n);
    text += "\r\n";
  }
  return text;
}

const std::string& Html() {
  static const std::string text = Repeat({
      "<table class=\"list\" width=\"100%\" cellpadding=0><tr><td align='left'>",
      "  <a href=\"page.html\" title='Next page'>Next &raquo;</a> &copy; &#169; text ",
      "<!-- a comment that runs",
      "   over two lines --> <p>Some <b>bold</b> and <i>italic</i> text &amp; more ",
      "<img src=\"pic.gif\" alt=\"A picture\" border=0><br/><invalid>x</invalid> ",
  });
  return text;
}

const std::string& Css() {
  static const std::string text = Repeat({
      "body, td.note { font-family: Tahoma, Verdana, sans-serif; font-size: 8pt; } ",
      "/* a comment over",
      "   two lines */ h1 { color: #000099; margin: 0 0 1.5em 0; made-up-property: 1 } ",
      "a:hover { background-color: #FFFFCC; text-decoration: underline; } ",
  });
  return text;
}

const std::string& JavaScript() {
  static const std::string text = Repeat({
      "function printNumber(value) { var number = 1234; // count ",
      "  document.write(\"The number is \" + number + 'it\\'s'); /* a comment",
      "  over lines */ for (var i = 0; i <= number; i++) { x += 1.0; y = 0x1F; } ",
      "  if (window.onLoad != null && navigator.appName == \"x\") alert(Math.max(i, 2)); ",
  });
  return text;
}

template <class THighlighter>
void ScanText(benchmark::State& state, const std::string& text) {
  App();
  THighlighter highlighter;
  TCodeEdit edit;
  edit.Lines().SetTextStr(text);
  edit.SetHighlighter(&highlighter);
  for (auto _ : state) edit.ScanRanges();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  edit.SetHighlighter(nullptr);
}

void BM_ScanHtml(benchmark::State& s) { ScanText<TCodeHTMLHighlighter>(s, Html()); }
void BM_ScanHtmlStub(benchmark::State& s) { ScanText<TStubHighlighter>(s, Html()); }
void BM_ScanCss(benchmark::State& s) { ScanText<TCodeCssHighlighter>(s, Css()); }
void BM_ScanCssStub(benchmark::State& s) { ScanText<TStubHighlighter>(s, Css()); }
void BM_ScanJavaScript(benchmark::State& s) { ScanText<TCodeJScriptHighlighter>(s, JavaScript()); }
void BM_ScanJavaScriptStub(benchmark::State& s) { ScanText<TStubHighlighter>(s, JavaScript()); }

BENCHMARK(BM_ScanHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHtmlStub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanCss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanCssStub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanJavaScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanJavaScriptStub)->Unit(benchmark::kMillisecond);

}  // namespace

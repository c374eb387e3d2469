// Scanning a 20 MB HTML page with script, style, server-script and PHP blocks through the
// editor's range scan (ScanRanges), with the page highlighter and, on the same page, the stub
// highlighter of the painter's tests and the HTML highlighter alone. Target: 50 MB/s or more
// with the page highlighter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/control/codeedit.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_htmlpage.h"
#include "tests/editor/stub_highlighter.h"

namespace {

constexpr size_t kTextSize = 20u << 20;

const std::vector<std::string> kPageLines = {
    "<html><head><title>A page</title>",
    "<script type=\"text/javascript\" src=\"lib.js\"></script>",
    "<script language=\"JavaScript\">",
    "  function show(value) { var n = 1234; document.write(\"n is \" + n); // note",
    "  /* a comment */ for (var i = 0; i <= n; i++) { x += 1.0; }",
    "</script>",
    "<style type=\"text/css\">",
    "  body, td.note { font-family: Tahoma, Verdana, sans-serif; font-size: 8pt; }",
    "  h1 { color: #000099; margin: 0 0 1.5em 0 } </style>",
    "</head><body><p>Some <b>bold</b> text &amp; more &copy; <a href=\"x.html\">x</a></p>",
    "<% include \"header.inc\" %> <p><% print \"a;b\" (x) %></p>",
    "<?php",
    "  $number = 1234; print \"The number is $number and {$a['k']}\"; # done",
    "  for ($i = 0; $i <= $number; $i++) { $x += 1.0; } /* over",
    "  lines */ echo 'single $x'; ?>",
    "<table class=\"list\" width=\"100%\"><tr><td align='left'>cell</td></tr></table>",
    "",
    "<p>" + std::string(300, 'x') + " <?php echo $y; ?> " + std::string(300, 'y') + "</p>",
};

const std::string& Page() {
  static const std::string text = [] {
    std::string page;
    page.reserve(kTextSize + 512);
    for (size_t n = 0; page.size() < kTextSize; ++n) {
      page += kPageLines[n % kPageLines.size()];
      page += "\r\n";
    }
    return page;
  }();
  return text;
}

void ScanPage(benchmark::State& state, TCodeCustomHighlighter& highlighter) {
  TCodeEdit edit;
  edit.Lines().SetTextStr(Page());
  edit.SetHighlighter(&highlighter);
  for (auto _ : state) edit.ScanRanges();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Page().size()));
  edit.SetHighlighter(nullptr);
}

void BM_ScanHtmlPage(benchmark::State& state) {
  auto page = NewHtmlPageHighlighter();
  ScanPage(state, *page);
}
void BM_ScanHtmlPageStub(benchmark::State& state) {
  TStubHighlighter stub;
  ScanPage(state, stub);
}
void BM_ScanHtmlPageHtmlOnly(benchmark::State& state) {
  TCodeHTMLHighlighter html;
  ScanPage(state, html);
}

BENCHMARK(BM_ScanHtmlPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHtmlPageStub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHtmlPageHtmlOnly)->Unit(benchmark::kMillisecond);

}  // namespace

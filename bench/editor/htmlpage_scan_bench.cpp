// Scanning a 20 MB HTML page with script, style, server-script and PHP blocks through the
// editor's range scan (ScanRanges), with the page highlighter and with the HTML highlighter alone,
// beside a plain byte scan of the same page. Goal: 50 MB/s or more with the page highlighter.
#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/editor/scanbench.h"
#include "bench/support/benchsupport.h"
#include "editor/highlighters/highlighter_html.h"
#include "editor/highlighters/highlighter_htmlpage.h"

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

constexpr double kPageGoal = 50, kHtmlGoal = 100;  // MB/s

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  bench::PrintTitle("Range scan of a 20 MB page with embedded blocks, warm",
                    "a plain byte scan of the same page");
  auto page = NewHtmlPageHighlighter();
  scanbench::CompareScan("page highlighter", Page(), *page, kPageGoal);
  TCodeHTMLHighlighter html;
  scanbench::CompareScan("HTML highlighter alone", Page(), html, kHtmlGoal);
  return bench::GoalsExitCode();
}

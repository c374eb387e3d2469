// Tokenizing a 10 MB page into text, tag, comment and server-script items.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "platform/wintext.h"
#include "project/html/htmlparser.h"

namespace {

constexpr size_t kPageSize = 10 * 1024 * 1024;

// A page made of a typical body section repeated: headings, paragraphs with links and
// pictures, a table, a form, comments, a script and a server-script block.
const std::string& Page() {
  static const std::string page = [] {
    // Keep freed blocks in the heap: fresh mappings per page would measure the kernel's page
    // faults (about 10 us each on a virtual machine) instead of the tokenizer.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::string section =
        "<div class=\"section\" id=\"s1\">\r\n"
        "  <h2 align=center>Раздел сайта</h2>\r\n"_w
        "  <!-- навигация -->\r\n"_w
        "  <p style='margin: 0 4px'>Съешь же ещё этих мягких французских булок, да выпей чаю. "_w
        "<a href=\"index.htm\" title='Главная страница'>Главная</a> | "_w
        "<a href=\"news/2024.htm\" target=_blank>Новости</a></p>\r\n"_w
        "  <img src=\"images/logo.gif\" width=120 height=60 alt=\"Логотип\" border=0>\r\n"_w
        "  <table width=\"100%\" cellpadding=2 cellspacing=0><tr><td nowrap>Цена</td>"_w
        "<td align=right>1 250 руб.</td></tr></table>\r\n"_w
        "  <form action=\"/cgi-bin/send.pl\" method=post><input type=text name=q size=20>"
        "<input type=checkbox checked disabled><input type=submit value=\"Найти\"></form>\r\n"_w
        "  <script type=\"text/javascript\">if (a < b && c > d) { document.write('<b>x</b>'); }"
        "</script>\r\n"
        "  <% include \"footer.inc\" %>\r\n"
        "</div>\r\n";
    std::string text = "<html><head><title>Проверка</title></head><body>\r\n"_w;
    text.reserve(kPageSize + section.size());
    while (text.size() < kPageSize) text += section;
    return text + "</body></html>\r\n";
  }();
  return page;
}

// A new parser per page, as callers use it: loading the bytes included.
void BM_TokenizePage(benchmark::State& state) {
  size_t items = 0;
  for (auto _ : state) {
    THTMLParser parser;
    parser.SetBuffer(Page());
    parser.Parse();
    items = parser.Items().size();
    benchmark::DoNotOptimize(items);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Page().size());
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_TokenizePage)->Unit(benchmark::kMillisecond);

}  // namespace

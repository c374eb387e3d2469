// The HTML tokenizer beside libxml2's HTML SAX parser on about 50 MB of real HTML held in memory
// by the caller: the tokenizer takes the bytes over, libxml2 copies them into its input buffer;
// each reads the page to the end, in a fresh process (time and peak resident size as a multiple
// of the page) and warm. Goal: at most libxml2's time and peak memory.
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <string>

#include "bench/support/benchsupport.h"
#include "project/html/htmlparser.h"

namespace {

constexpr double kGoal = 1;

volatile long long sink;

// The page as a caller holds it, read from a file; each run's process hands it over (fork keeps
// the parent's copy).
std::string callersPage;

void Tokenize() {
  bench::TouchInput(callersPage);
  THTMLParser parser;
  parser.SetBuffer(std::move(callersPage));
  parser.Parse();
  sink = static_cast<long long>(parser.Items().size());
}

// Counts what the SAX parser reports, as a caller that looks at every piece would.
void SaxParse(const std::string& page) {
  static long long events;
  events = 0;
  bench::TouchInput(page);
  htmlSAXHandler sax{};
  sax.startElement = [](void*, const xmlChar*, const xmlChar**) { ++events; };
  sax.endElement = [](void*, const xmlChar*) { ++events; };
  sax.characters = [](void*, const xmlChar*, int) { ++events; };
  sax.comment = [](void*, const xmlChar*) { ++events; };
  htmlParserCtxtPtr context =
      htmlCreateMemoryParserCtxt(page.data(), static_cast<int>(page.size()));
  htmlCtxtUseOptions(context, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  *context->sax = sax;
  htmlParseDocument(context);
  htmlFreeParserCtxt(context);
  sink = events;
}

std::string Multiple(double bytes, double of) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", bytes / of);
  return text;
}

}  // namespace

int main() {
  const std::string& page = bench::RealHtml();
  callersPage = page;
  const double size = static_cast<double>(page.size());
  bench::PrintTitle("HTML tokenizer, real HTML", "libxml2 HTML SAX parser");
  const bench::TPair fresh = bench::Compare(
      bench::RunInFreshProcess, 5, [] { Tokenize(); }, [&] { SaxParse(page); });
  bench::PrintCheckedRow("first use: speed", bench::Rate(size, fresh.ours.seconds),
                         bench::Rate(size, fresh.reference.seconds), fresh.ratio, kGoal);
  bench::PrintCheckedRow("first use: peak x page size", Multiple(fresh.ours.peakBytes, size),
                         Multiple(fresh.reference.peakBytes, size),
                         fresh.ours.peakBytes / fresh.reference.peakBytes, kGoal);
  const bench::TPair warm = bench::Compare(
      bench::RunWarm, 5,
      [&] {
        callersPage = page;
        Tokenize();
      },
      [&] { SaxParse(page); });
  bench::PrintCheckedRow("warm: speed", bench::Rate(size, warm.ours.seconds),
                         bench::Rate(size, warm.reference.seconds), warm.ratio, kGoal);
  return bench::GoalsExitCode();
}

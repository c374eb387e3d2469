// Code-page conversions beside glibc's iconv on the same texts: Windows-1251 to and from UTF-8
// and UTF-16 (ToQt/FromQt) on a Russian page and on real HTML, once in a fresh process and warm;
// the first uses beside the time a memset takes to write their results into fresh memory; then
// the Cyrillic single-byte code pages on the Russian page. Goal: every conversion in at most
// iconv's time; the floor rows are for information.
#include <iconv.h>

#include <QString>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/benchsupport.h"
#include "platform/memory/hugepages.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"

namespace {

// The whole input converted by iconv into a buffer of bound bytes in one call that drops what
// the target lacks (//IGNORE), as the program's converters never fail either. Returns the bytes
// written.
size_t Iconv(const char* to, const char* from, const char* input, size_t size, size_t bound) {
  iconv_t cd = iconv_open((std::string(to) + "//IGNORE").c_str(), from);
  auto out = std::make_unique_for_overwrite<char[]>(bound);
  AdviseHugePages(out.get(), bound);  // the same memory as the program's own results
  char* src = const_cast<char*>(input);
  size_t srcLeft = size;
  char* dst = out.get();
  size_t dstLeft = bound;
  // glibc ends a call that dropped characters with EILSEQ, having converted all it could; it
  // goes on only where a call stopped short of the end.
  while (srcLeft > 0) {
    const size_t left = srcLeft;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) || srcLeft == left)
      break;
  }
  iconv_close(cd);
  return bound - dstLeft;
}

size_t Iconv(const char* to, const char* from, const std::string& input, size_t bound) {
  return Iconv(to, from, input.data(), input.size(), bound);
}

constexpr double kGoal = 1;

volatile size_t sink;  // keeps results alive

// One text in its three forms.
struct TForms {
  std::string win, utf8;
  QString utf16;
};

// One direction of conversion on a text: the program's, iconv's, and the size of the result.
struct TDirection {
  const char* what;
  size_t inputBytes, resultBytes;
  std::function<void()> ours, reference;
};

std::vector<TDirection> Directions(const TForms& t) {
  const size_t utf16Bytes = static_cast<size_t>(t.utf16.size()) * 2;
  return {
      {"1251 -> UTF-8 (FromCp1251)", t.win.size(), t.utf8.size(),
       [&t] {
         bench::TouchInput(t.win);
         sink = wintext::FromCp1251(t.win).size();
       },
       [&t] {
         bench::TouchInput(t.win);
         sink = Iconv("UTF-8", "CP1251", t.win, t.win.size() * 3);
       }},
      {"UTF-8 -> 1251 (ToCp1251)", t.utf8.size(), t.win.size(),
       [&t] {
         bench::TouchInput(t.utf8);
         sink = wintext::ToCp1251(t.utf8).Bytes().size();
       },
       [&t] {
         bench::TouchInput(t.utf8);
         sink = Iconv("CP1251", "UTF-8", t.utf8, t.utf8.size());
       }},
      {"UTF-8 -> UTF-16 (ToQt)", t.utf8.size(), utf16Bytes,
       [&t] {
         bench::TouchInput(t.utf8);
         sink = wintext::ToQt(t.utf8).size();
       },
       [&t] {
         bench::TouchInput(t.utf8);
         sink = Iconv("UTF-16LE", "UTF-8", t.utf8, t.utf8.size() * 2);
       }},
      {"UTF-16 -> UTF-8 (FromQt)", utf16Bytes, t.utf8.size(),
       [&t, utf16Bytes] {
         bench::TouchInput(t.utf16.utf16(), utf16Bytes);
         sink = wintext::FromQt(t.utf16).size();
       },
       [&t, utf16Bytes] {
         bench::TouchInput(t.utf16.utf16(), utf16Bytes);
         sink = Iconv("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(t.utf16.utf16()),
                      utf16Bytes, utf16Bytes * 3 / 2);
       }},
  };
}

void PrintRates(const std::string& what, const TDirection& d, const bench::TPair& pair) {
  const double bytes = static_cast<double>(d.inputBytes);
  bench::PrintRow(what, bench::Rate(bytes, pair.ours.seconds),
                  bench::Rate(bytes, pair.reference.seconds), pair.ratio);
}

void CompareUnicode(const char* input, const TForms& t, bench::TRunner runner, int rounds,
                    const char* mode) {
  for (const TDirection& d : Directions(t)) {
    const std::string what = std::string(input) + ", " + mode + ": " + d.what;
    const bench::TPair pair = bench::Compare(runner, rounds, d.ours, d.reference);
    PrintRates(what, d, pair);
    bench::CheckGoal(what, pair.ratio, kGoal);
  }
}

// What no first use can beat: writing the result's bytes into fresh memory (memset), advised for
// huge pages as the program's results are.
void CompareWithFloor(const char* input, const TForms& t) {
  for (const TDirection& d : Directions(t)) {
    const auto floor = [&] {
      auto out = std::make_unique_for_overwrite<char[]>(d.resultBytes);
      AdviseHugePages(out.get(), d.resultBytes);
      std::memset(out.get(), 1, d.resultBytes);
      sink = static_cast<unsigned char>(out[d.resultBytes - 1]);
    };
    PrintRates(std::string(input) + ": " + d.what, d,
               bench::Compare(bench::RunInFreshProcess, 5, d.ours, floor));
  }
}

void CompareSingleByte(const std::string& page) {
  struct TCodePage {
    int id;
    const char* name;
  } pages[] = {{cpKoi8R, "KOI8-R"},
               {cpKoi8U, "KOI8-U"},
               {cpDos, "CP866"},
               {cpIso, "ISO-8859-5"},
               {cpMac, "MAC-CYRILLIC"}};
  for (const TCodePage& p : pages) {
    const std::string other = ConvertCodePage(page, -p.id);
    const auto row = [&](const std::string& what, const std::string& input, int id, const char* to,
                         const char* from) {
      const bench::TPair pair = bench::Compare(
          bench::RunWarm, 3, [&] { sink = ConvertCodePage(input, id).size(); },
          [&] { sink = Iconv(to, from, input, input.size()); });
      const double bytes = static_cast<double>(input.size());
      bench::PrintCheckedRow(what, bench::Rate(bytes, pair.ours.seconds),
                             bench::Rate(bytes, pair.reference.seconds), pair.ratio, kGoal);
    };
    row(std::string("Russian, warm: 1251 -> ") + p.name, page, -p.id, p.name, "CP1251");
    row(std::string("Russian, warm: ") + p.name + " -> 1251", other, p.id, "CP1251", p.name);
  }
}

// A text as the code page holds it, so that both sides convert every character.
TForms FormsOf(const std::string& text) {
  std::string win = wintext::ToCp1251(text).TakeBytes();
  std::string utf8 = wintext::FromCp1251(win);
  QString utf16 = wintext::ToQt(utf8);
  return {std::move(win), std::move(utf8), std::move(utf16)};
}

}  // namespace

int main() {
  bench::PrintTitle("Windows-1251 <-> UTF-8, UTF-8 <-> UTF-16, MB/s of input", "glibc iconv");
  const TForms russian = FormsOf(bench::RussianPage());
  // What the real HTML holds that Windows-1251 lacks becomes '?'.
  const TForms html = FormsOf(bench::RealHtml());
  CompareUnicode("Russian page", russian, bench::RunInFreshProcess, 5, "first use");
  CompareUnicode("real HTML", html, bench::RunInFreshProcess, 5, "first use");
  CompareUnicode("Russian page", russian, bench::RunWarm, 5, "warm");
  CompareUnicode("real HTML", html, bench::RunWarm, 5, "warm");
  bench::PrintTitle("First use beside its floor, MB/s of input",
                    "memset of the result's bytes into fresh memory");
  CompareWithFloor("Russian page", russian);
  CompareWithFloor("real HTML", html);
  bench::PrintTitle("Single-byte Cyrillic code pages, MB/s of input", "glibc iconv");
  CompareSingleByte(russian.win);
  return bench::GoalsExitCode();
}

// Code-page conversion and text splitting over a 50 MB page.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>

#include "platform/wintext.h"
#include "project/text/codepage.h"
#include "project/text/textroutines.h"

namespace {

constexpr size_t kInputSize = 50 * 1024 * 1024;

// Russian prose with markup and CR LF lines, in Windows-1251.
const std::string& Page() {
  static const std::string page = [] {
    // Keep freed 50 MB blocks in the heap: a fresh mapping per iteration would measure the
    // kernel's page faults instead of the routines.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::string words[] = {"Привет"_w,
                                 "мир"_w,
                                 "<p class=\"text\">",
                                 "</p>",
                                 "съешь"_w,
                                 "ещё"_w,
                                 "этих"_w,
                                 "мягких"_w,
                                 "французских"_w,
                                 "булок,"_w,
                                 "да"_w,
                                 "выпей"_w,
                                 "чаю."_w,
                                 "<a href=\"index.htm\">",
                                 "</a>"};
    std::mt19937 random(1);
    std::string text;
    text.reserve(kInputSize + 64);
    size_t lineLength = 0;
    while (text.size() < kInputSize) {
      const std::string& word = words[random() % std::size(words)];
      text.append(word);
      lineLength += word.size();
      if (lineLength > 70) {
        text.append("\r\n");
        lineLength = 0;
      } else {
        text.push_back(' ');
      }
    }
    text.resize(kInputSize);
    return text;
  }();
  return page;
}

void ConvertPage(benchmark::State& state) {
  const int id = static_cast<int>(state.range(0));
  // A text in the source code page: the page converted out of Windows-1251 first.
  const std::string input = id > 0 ? ConvertCodePage(Page(), -id) : Page();
  for (auto _ : state) benchmark::DoNotOptimize(ConvertCodePage(input, id));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(input.size()));
}
BENCHMARK(ConvertPage)
    ->Arg(cpKoi8R)
    ->Arg(-cpKoi8R)
    ->Arg(cpKoi8U)
    ->Arg(-cpKoi8U)
    ->Arg(cpDos)
    ->Arg(-cpDos)
    ->Arg(cpIso)
    ->Arg(-cpIso)
    ->Arg(cpMac)
    ->Arg(-cpMac)
    ->Arg(cpUtf8)
    ->Arg(-cpUtf8)
    ->Unit(benchmark::kMillisecond);

void SplitPage(benchmark::State& state, std::string separator) {
  const std::string& page = Page();
  for (auto _ : state) benchmark::DoNotOptimize(SplitToList(page, separator));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
}
BENCHMARK_CAPTURE(SplitPage, lines, std::string("\r\n"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SplitPage, words, std::string(" "))->Unit(benchmark::kMillisecond);

}  // namespace

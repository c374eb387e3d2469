// Loading a 50 MB, 1,000,000-line file into the line store, beside setting the same text into a
// QTextDocument. Memory is the process's resident size: the peak during one load and what the
// loaded list keeps, both as multiples of the file size.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <fstream>
#include <string>

#include "editor/codeedit_lines.h"
#include "platform/files.h"
#include "platform/wintext.h"

namespace {

constexpr int kLineCount = 1000000;
constexpr size_t kFileSize = 50000000;

// 1,000,000 lines of markup with tabs and Cyrillic text, CR LF breaks, 50,000,000 bytes.
const std::string& FixtureFile() {
  static const std::string path = [] {
    std::string name = files::TempDir() + "bp_linestore_bench.txt";
    if (FileSizeOf(name) == static_cast<long long>(kFileSize)) return name;
    const std::string words[] = {
        "<p class=\"x\">", "\t", "текст"_w, "link", "</a>", " ", "abc", "\t\t", "Привет"_w, "<br>"};
    std::string data;
    data.reserve(kFileSize);
    unsigned seed = 7;
    for (int line = 0; line < kLineCount; ++line) {
      size_t end = kFileSize * static_cast<size_t>(line + 1) / kLineCount - 2;
      while (data.size() < end) {
        seed = seed * 1103515245u + 12345u;
        data += words[(seed >> 16) % std::size(words)];
      }
      data.resize(end);
      data += "\r\n";
    }
    if (!WriteFileBytes(name, data)) std::fprintf(stderr, "cannot write %s\n", name.c_str());
    return name;
  }();
  return path;
}

long long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long long value = 0;
  while (status >> key) {
    if (key == field) {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Resets the peak resident size to the current one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_LineStoreLoad(benchmark::State& state) {
  const std::string& file = FixtureFile();
  {
    ResetPeak();
    long long before = StatusKb("VmRSS:");
    TCodeEditStringList list;
    list.LoadFromFile(file);
    long long peak = StatusKb("VmHWM:") - before;
    long long kept = StatusKb("VmRSS:") - before;
    if (list.Count() != kLineCount + 1) state.SkipWithError("wrong line count");
    state.counters["peak_x_file"] = static_cast<double>(peak) * 1024 / kFileSize;
    state.counters["kept_x_file"] = static_cast<double>(kept) * 1024 / kFileSize;
  }
  for (auto _ : state) {
    TCodeEditStringList list;
    list.LoadFromFile(file);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_LineStoreLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QTextDocumentSetPlainText(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "linestore_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  std::string bytes;
  ReadFileBytes(FixtureFile(), bytes);
  QString text = wintext::ToQt(bytes);
  bytes.clear();
  bytes.shrink_to_fit();
  for (auto _ : state) {
    QTextDocument document;
    document.setPlainText(text);
    benchmark::DoNotOptimize(document.blockCount());
  }
}
BENCHMARK(BM_QTextDocumentSetPlainText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

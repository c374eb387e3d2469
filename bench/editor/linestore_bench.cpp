// The line store beside QTextDocument on a 1,000,000-line file of real HTML: loading the file in
// a fresh process (time, and the peak and kept resident size as multiples of the file), and
// 10,000 line inserts after the first line of the loaded file. Goal: at most QTextDocument's time
// and memory.
#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <string>

#include "bench/support/benchsupport.h"
#include "editor/buffer/lines.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kInserts = 10000;
constexpr double kGoal = 1;

volatile long long sink;

// The file's text as a Qt editor gets it: read, then decoded from Windows-1251.
QString ReadForQt(const std::string& path) {
  QFile file(QString::fromUtf8(files::ToNative(path)));
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  const QByteArray bytes = file.readAll();
  return wintext::ToQt(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::string Multiple(double bytes, double of) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", bytes / of);
  return text;
}

void CompareLoad(const std::string& path) {
  const double fileSize = static_cast<double>(bench::MillionLines().size());
  // Each run ends holding what it loaded (its process ends next), so that the kept size is seen.
  const bench::TPair load = bench::Compare(
      bench::RunInFreshProcess, 5,
      [&] {
        auto* list = new TCodeEditStringList;
        list->LoadFromFile(path);
        sink = list->Count();
      },
      [&] {
        auto* document = new QTextDocument;
        document->setPlainText(ReadForQt(path));
        sink = document->blockCount();
      });
  bench::PrintCheckedRow("load, first use: time", bench::Millis(load.ours.seconds),
                         bench::Millis(load.reference.seconds), load.ratio, kGoal);
  bench::PrintCheckedRow("load, first use: peak x file size",
                         Multiple(load.ours.peakBytes, fileSize),
                         Multiple(load.reference.peakBytes, fileSize),
                         load.ours.peakBytes / load.reference.peakBytes, kGoal);
  bench::PrintCheckedRow("load, first use: kept x file size",
                         Multiple(load.ours.keptBytes, fileSize),
                         Multiple(load.reference.keptBytes, fileSize),
                         load.ours.keptBytes / load.reference.keptBytes, kGoal);
}

void CompareInserts(const std::string& path) {
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, 3,
      [&] {
        TCodeEditStringList list;
        list.LoadFromFile(path);
        bench::StartClock();
        for (int i = 0; i < kInserts; ++i) list.InsertEmptyLines(1, 1);
        sink = list.Count();
      },
      [&] {
        QTextDocument document;
        document.setPlainText(ReadForQt(path));
        QTextCursor cursor(document.findBlockByNumber(1));
        bench::StartClock();
        for (int i = 0; i < kInserts; ++i) cursor.insertBlock();
        sink = document.blockCount();
      });
  bench::PrintCheckedRow("10,000 line inserts after line 1, warm", bench::Millis(pair.ours.seconds),
                         bench::Millis(pair.reference.seconds), pair.ratio, kGoal);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  const std::string& path = bench::MillionLinesFile();
  bench::PrintTitle("Line store, 1,000,000-line file", "QTextDocument");
  CompareLoad(path);
  CompareInserts(path);
  return bench::GoalsExitCode();
}

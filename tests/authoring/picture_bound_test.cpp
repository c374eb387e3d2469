// Tiny crafted pictures whose headers claim far more than their data holds, shown as a user meets
// them: read whole (as the image optimizer reads them), previewed in the picture dialog's box and
// clicked to animate. Each costs at most a second of CPU and 100 MB beyond a 1 x 1 file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "authoring/picture/insertimgform.h"
#include "images/animator/gifanimator.h"
#include "images/picture/shownpicture.h"
#include "platform/files/files.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/png_test_util.h"
#include "tests/support/fresh_child.h"
#include "tests/support/proc_status.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr double kCpuSeconds = 1.0;
constexpr long kMemoryKb = 100 * 1000;

struct Cost {
  double cpuSeconds = 0;
  long memoryKb = 0;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// "cpu memory" of the action, or what went wrong.
std::string Measured(const std::function<std::string()>& action) {
  ResetPeak();
  const long before = StatusKb("VmRSS:");
  const double cpu = CpuSeconds();
  const std::string failure = action();
  if (!failure.empty()) return failure;
  const long peak = StatusKb("VmHWM:");
  if (before < 0 || peak < 0) return "no memory figures";
  return std::to_string(CpuSeconds() - cpu) + " " + std::to_string(peak - before);
}

bool ParseCost(const std::string& text, Cost& cost) {
  return std::sscanf(text.c_str(), "%lf %ld", &cost.cpuSeconds, &cost.memoryKb) == 2;
}

enum class Action { Whole, Preview, Animate };
constexpr Action kActions[] = {Action::Whole, Action::Preview, Action::Animate};

const char* ActionName(Action action) {
  switch (action) {
    case Action::Whole:
      return "read whole";
    case Action::Preview:
      return "previewed in the dialog";
    default:
      return "clicked to animate";
  }
}

// A file in a folder of its own, as the dialog lists it; `shown` when its data holds a row.
struct Place {
  QString folder;
  std::string name;
  bool shown;
};

// The dialog's preview of the file, painted.
std::string Preview(TInsertImgForm& dialog, const Place& place) {
  dialog.ShowFolder(files::FromNative(place.folder.toStdString()));
  if (!dialog.SelectFile(place.name)) return "not listed";
  dialog.repaint();
  if (place.shown && dialog.Image->pixmap().isNull()) return "the preview shows nothing";
  return "";
}

// The preview clicked to animate and painted; then clicked again to stretch, and painted.
std::string Animate(TInsertImgForm& dialog) {
  QTest::mouseClick(dialog.Image, Qt::LeftButton, {}, QPoint(1, 1));
  if (!dialog.GIFAnimator->Animate()) return "not animated";
  dialog.repaint();
  dialog.GIFAnimator->TimerTick();
  QTest::mouseClick(dialog.GIFAnimator, Qt::LeftButton, {}, QPoint(1, 1));
  dialog.repaint();
  return "";
}

std::string Act(Action action, const Place& place) {
  const QString path = QDir(place.folder).filePath(QString::fromStdString(place.name));
  if (action == Action::Whole)
    return Measured([&]() -> std::string {
      return place.shown && pictures::ReadShownPicture(path).image.isNull() ? "refused" : "";
    });
  TInsertImgForm dialog;
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return "not shown";
  if (action == Action::Preview) return Measured([&] { return Preview(dialog, place); });
  const std::string shown = Preview(dialog, place);
  if (!shown.empty()) return shown;
  return Measured([&] { return Animate(dialog); });
}

struct Case {
  const char* name;
  QByteArray file;
  bool shown = true;  // false: the data holds no whole row
};

using namespace pngtest;

// A PNG of the header whose image data holds `raw` (filter bytes included), deflated.
QByteArray PngOf(std::uint32_t width, std::uint32_t height, int depth, const QByteArray& raw) {
  return Signature() + Ihdr(width, height, depth, 6) + Chunk("IDAT", Deflate(raw)) +
         Chunk("IEND", {});
}

QByteArray GifOf(int screen, const QByteArray& frames) {
  return giftest::Header(screen, screen, 0x80) +
         giftest::ColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}) + frames + ";";
}

QByteArray Frame(int size, const QByteArray& data, int packed = 0) {
  return giftest::ImageBlock(0, 0, size, size, packed, data);
}

std::vector<Case> Cases() {
  const QByteArray run = giftest::RunLzw(3900, 2);
  const QByteArray threePixels = giftest::LiteralLzw({0, 1, 1}, 2);
  std::vector<std::uint8_t> whole(64, 1);
  // About as many zero bytes as 4 KB of deflated data holds.
  const QByteArray zeros(3500000, 0);
  return {
      {"PNG 1 x 1", PngOf(1, 1, 8, QByteArray(5, 0))},
      {"PNG RGBA16 16777216 x 1", PngOf(16777216, 1, 16, zeros), false},
      {"PNG RGBA8 1 x 16777216", PngOf(1, 16777216, 8, zeros)},
      {"PNG RGBA16 4096 x 4096, one row of data", PngOf(4096, 4096, 16, QByteArray(32769, 0))},
      {"GIF 1 x 1", GifOf(1, Frame(1, giftest::LiteralLzw({1}, 2)))},
      {"GIF 6600 x 6600 frame of one LZW run", GifOf(6600, Frame(6600, run))},
      {"GIF 65535 x 65535 frame of one LZW run", GifOf(65535, Frame(65535, run))},
      {"GIF screen 16383 x 16383, a 1 x 1 frame",
       GifOf(16383, giftest::ImageBlock(0, 0, 1, 1, 0, giftest::LiteralLzw({1}, 2)))},
      {"GIF control block, then a 16384 x 16384 frame",
       GifOf(16384, giftest::GraphicControl(0, 10, 0) + Frame(16384, threePixels))},
      {"GIF two 16384 x 16384 frames",
       GifOf(16384, giftest::GraphicControl(8, 10, 0) + Frame(16384, threePixels) +
                        giftest::GraphicControl(8, 10, 0) + Frame(16384, threePixels))},
      {"GIF interlaced frame, then a 65535 x 65535 frame",
       GifOf(65535, Frame(8, giftest::LiteralLzw(whole, 2), 0x40) + Frame(65535, threePixels))},
      {"GIF interlaced frame, then a 65535 x 65535 frame's descriptor",
       GifOf(65535, Frame(8, giftest::LiteralLzw(whole, 2), 0x40) +
                        giftest::ImageBlock(0, 0, 65535, 65535, 0, {}))
           .chopped(1)},
  };
}

bool IsGif(const Case& c) { return c.file.startsWith("GIF"); }

// The 1 x 1 file the case is held against: the first of its kind.
const Case& BaseOf(const std::vector<Case>& cases, const Case& c) {
  for (const Case& base : cases)
    if (IsGif(base) == IsGif(c)) return base;
  return c;
}

// Prints each case's cost beside its 1 x 1 file's.
void ExpectCostsBounded(const std::vector<Case>& cases) {
  QTemporaryDir dir;
  // Every file alone in a folder of its own, as the dialog lists it.
  std::vector<Place> places;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_LT(cases[i].file.size(), 4096);
    const QString folder = dir.filePath(QString::number(i));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string name = IsGif(cases[i]) ? "tiny.gif" : "tiny.png";
    QFile file(QDir(folder).filePath(QString::fromStdString(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cases[i].file);
    places.push_back({folder, name, cases[i].shown});
  }
  // The sanitizer's quarantine would keep freed memory resident and count it as the action's.
  testenv::ScopedEnv env;
  testenv::KeepNoQuarantine(env);
  int step = 0;
  std::map<std::pair<std::size_t, Action>, Cost> costs;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const Action action : kActions) {
      if (action == Action::Animate && !IsGif(cases[i])) continue;
      SCOPED_TRACE(std::string(cases[i].name) + ", " + ActionName(action));
      const std::string text = freshchild::RunStep(step++, [&] { return Act(action, places[i]); });
      if (text.empty()) continue;  // a step before the one a fresh process runs
      Cost cost;
      if (!ParseCost(text, cost)) {
        ADD_FAILURE() << text;
        continue;
      }
      costs[{i, action}] = cost;
      const Cost& base = costs.at({std::size_t(&BaseOf(cases, cases[i]) - cases.data()), action});
      std::printf("%-62s %-24s %6.3f s CPU %+8.1f MB\n", cases[i].name, ActionName(action),
                  cost.cpuSeconds - base.cpuSeconds, (cost.memoryKb - base.memoryKb) / 1000.0);
      EXPECT_LE(cost.cpuSeconds - base.cpuSeconds, kCpuSeconds);
      EXPECT_LE(cost.memoryKb - base.memoryKb, kMemoryKb);
    }
  }
}

TEST(PictureBound, TinyFilesCostWhatTheirDataHolds) { ExpectCostsBounded(Cases()); }

// 4 KB of deflated zeros hold 32 million one-bit pixels, whole and sound.
TEST(PicturePeerMemory, OneBitPictureOfFourKilobytesCostsWhatItsFewColoursNeed) {
  QByteArray raw;
  for (int y = 0; y < 4000; ++y) raw += QByteArray(1001, 0);
  const QByteArray file = Signature() + Ihdr(8000, 4000, 1, 0) + Chunk("IDAT", Deflate(raw)) +
                          Chunk("IEND", {});
  ExpectCostsBounded({Cases().front(), {"PNG grey1 8000 x 4000", file}});
}

}  // namespace

// The image optimizer's 8-bit PNG mode on every palette and grey PNG installed under /usr/share,
// each converted over itself as a user does it (the picture read, converted, weighed, written or
// kept, and shown), against optipng -o2 on the same files in one run of it, in the same run.
// Goals: the outputs at most 1.00 of the inputs' bytes with no file larger than it was, at most
// 1.05 of optipng's bytes, at most 0.5 of optipng's processor time, and every picture's pixels as
// libpng reads them kept.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "authoring/imageopt/convertimgform.h"
#include "authoring/imageopt/pictureconvert.h"
#include "bench/images/libpngdecode.h"
#include "bench/support/benchsupport.h"
#include "bench/support/shellbench.h"
#include "platform/files/files.h"

extern char** environ;

namespace {

constexpr int kRounds = 5;
constexpr double kBytesGoal = 1.05;
constexpr double kCpuGoal = 0.5;

struct TSource {
  std::string path;
  QByteArray bytes;
};

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A palette or grey PNG of at most 8 bits a sample, as its header says, that libpng reads.
bool PaletteOrGrey(const QByteArray& bytes) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 33 || !bytes.startsWith(kSignature) || bytes.mid(12, 4) != "IHDR")
    return false;
  const int depth = std::uint8_t(bytes[24]), colorType = std::uint8_t(bytes[25]);
  bench::TLibpngImage image;
  return (colorType == 0 || colorType == 3) && depth <= 8 && bench::LibpngDecode(bytes, image);
}

// Every such file under the folder once (links and second names of a file skipped), in order.
std::vector<TSource> Corpus(const std::string& folder) {
  std::vector<TSource> found;
  std::set<std::pair<dev_t, ino_t>> seen;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(
           folder, std::filesystem::directory_options::skip_permission_denied, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat status {};
    const std::string path = it->path().string();
    if (it->path().extension() != ".png" || lstat(path.c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) || !seen.insert({status.st_dev, status.st_ino}).second)
      continue;
    const QByteArray bytes = ReadFile(QString::fromStdString(path));
    if (PaletteOrGrey(bytes)) found.push_back({path, bytes});
  }
  std::sort(found.begin(), found.end(),
            [](const TSource& a, const TSource& b) { return a.path < b.path; });
  return found;
}

// The sources written afresh into the folder as 0.png, 1.png, ...; their paths.
std::vector<QString> Lay(const std::vector<TSource>& corpus, const QString& folder) {
  QDir().mkpath(folder);
  std::vector<QString> paths;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    paths.push_back(folder + "/" + QString::number(i) + ".png");
    if (!WriteFile(paths.back(), corpus[i].bytes)) std::abort();
  }
  return paths;
}

struct TSide {
  double cpuSeconds = 0;
  std::vector<QByteArray> outputs;
};

// The optimizer on each file over itself, the overwrite question answered yes; processor time
// from reading the picture to the written or kept file.
TSide Optimize(const std::vector<TSource>& corpus, const QString& folder) {
  TSide side;
  for (const QString& path : Lay(corpus, folder)) {
    TConvertImgForm form;
    form.FSourcePath = files::FromNative(path.toStdString());
    form.PNGChk->click();
    form.ModeBox->setCurrentIndex(int(TPngMode::Medium));
    QApplication::processEvents();  // what building the dialog left to do
    const double start = ProcessCpuSeconds();
    if (!form.FormActivate() || !form.ConvertBtnClick()) std::abort();
    side.cpuSeconds += ProcessCpuSeconds() - start;
    side.outputs.push_back(ReadFile(QString::fromStdString(files::ToNative(form.FTargetPath))));
  }
  return side;
}

// optipng -o2 on every file in one run, its outputs into a folder of their own; its processor
// time as the kernel counts it for the child.
TSide Optipng(const std::vector<TSource>& corpus, const QString& folder) {
  const std::vector<QString> paths = Lay(corpus, folder + "/in");
  const std::string out = (folder + "/out").toStdString();
  std::vector<std::string> args = {"optipng", "-quiet", "-o2", "-clobber", "-dir", out};
  for (const QString& path : paths) args.push_back(path.toStdString());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  TSide side;
  pid_t child = 0;
  int status = 0;
  rusage usage{};
  if (posix_spawnp(&child, "optipng", nullptr, nullptr, argv.data(), environ) != 0 ||
      wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "optipng failed (tools/install-deps installs it)\n");
    std::exit(1);
  }
  side.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  for (std::size_t i = 0; i < paths.size(); ++i)
    side.outputs.push_back(
        ReadFile(QString::fromStdString(out) + "/" + QString::number(i) + ".png"));
  return side;
}

double TotalBytes(const std::vector<QByteArray>& files) {
  double total = 0;
  for (const QByteArray& file : files) total += double(file.size());
  return total;
}

bool SamePixels(const QByteArray& a, const QByteArray& b) {
  bench::TLibpngImage x, y;
  return bench::LibpngDecode(a, x, true) && bench::LibpngDecode(b, y, true) && x.width == y.width &&
         x.height == y.height && x.pixels == y.pixels;
}

std::string Bytes(double bytes) { return std::to_string(std::llround(bytes)) + " B"; }

}  // namespace

int main(int argc, char** argv) {
  TShellBench bench(argc, argv);
  const std::vector<TSource> corpus = Corpus("/usr/share");
  if (corpus.empty()) {
    std::fprintf(stderr, "no palette or grey PNG under /usr/share\n");
    return 1;
  }
  // Both sides' files in memory where the system has a memory file system: the disk's own time
  // (the program syncs every file it writes) is part of neither figure.
  const QTemporaryDir memory(QDir("/dev/shm").exists() ? "/dev/shm/bp-pngoptimizer-XXXXXX"
                                                       : bench.home.path() + "/work-XXXXXX");
  const QString work = memory.isValid() ? memory.path() : bench.home.path();
  std::vector<double> ratios, oursCpu, optipngCpu;
  TSide ours, reference;
  for (int round = 0; round < kRounds; ++round) {
    // Alternate which side goes first, so that neither always finds the other's cache state.
    if (round % 2 == 0) {
      ours = Optimize(corpus, work + "/ours");
      reference = Optipng(corpus, work + "/optipng");
    } else {
      reference = Optipng(corpus, work + "/optipng");
      ours = Optimize(corpus, work + "/ours");
    }
    oursCpu.push_back(ours.cpuSeconds);
    optipngCpu.push_back(reference.cpuSeconds);
    ratios.push_back(ours.cpuSeconds / reference.cpuSeconds);
  }
  std::vector<QByteArray> inputs;
  int larger = 0, changed = 0, kept = 0;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    inputs.push_back(corpus[i].bytes);
    larger += ours.outputs[i].size() > corpus[i].bytes.size();
    kept += ours.outputs[i] == corpus[i].bytes;
    changed += !SamePixels(corpus[i].bytes, ours.outputs[i]);
  }
  const double input = TotalBytes(inputs), output = TotalBytes(ours.outputs),
               optipng = TotalBytes(reference.outputs);
  bench::PrintTitle("PNG optimizer, 8-bit mode, the " + std::to_string(corpus.size()) +
                        " palette and grey PNGs under /usr/share, each over itself (" +
                        std::to_string(kept) + " kept as they were)",
                    "optipng -o2");
  bench::PrintRow("bytes written (the inputs: " + Bytes(input) + ")", Bytes(output), Bytes(optipng),
                  output / optipng);
  bench::CheckGoal("bytes written", output / optipng, kBytesGoal);
  bench::CheckAtMost("bytes written / the inputs' bytes", output / input, 1.0);
  bench::CheckAtMost("files made larger", larger, 0);
  bench::CheckAtMost("pictures whose pixels libpng reads otherwise", changed, 0);
  bench::PrintRow("processor time", bench::Millis(bench::Median(oursCpu)),
                  bench::Millis(bench::Median(optipngCpu)), bench::Median(ratios));
  bench::CheckGoal("processor time", bench::Median(ratios), kCpuGoal);
  return bench::GoalsExitCode();
}

// A tiny damaged file whose header claims a huge picture is shown from the rows its data can
// hold: read in a child process under a 512 MB address-space limit, which fails when it is not
// done within 2 seconds.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "images/picture/shownpicture.h"
#include "tests/images/gif_test_util.h"
#include "tests/images/png_test_util.h"

namespace {

constexpr rlim_t kAddressSpace = rlim_t(512) << 20;
constexpr int kDeadlineMs = 2000;

// Runs `work` in a child process under the address-space limit; its text ("" when all went
// well), or what stopped it.
std::string RunBounded(const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const rlimit limit{kAddressSpace, kAddressSpace};
    std::string text = setrlimit(RLIMIT_AS, &limit) == 0 ? work() : "no limit";
    if (write(channel[1], text.data(), text.size()) < 0) _exit(2);
    _exit(0);
  }
  close(channel[1]);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{channel[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) == 0) {
      kill(child, SIGKILL);
      text = "not done within the deadline";
      break;
    }
    char buffer[256];
    const ssize_t n = read(channel[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (text.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    text = "the child stopped with status " + std::to_string(status);
  return text;
}

// A 16384 x 16384 RGBA PNG whose data holds one row.
QByteArray HugePng(int interlace = 0) {
  const QByteArray row = QByteArray(1, 0) + QByteArray(16384 * 4, char(0x7F));
  return pngtest::Signature() + pngtest::Ihdr(16384, 16384, 8, 6, interlace) +
         pngtest::Chunk("IDAT", pngtest::Deflate(row)) + pngtest::Chunk("IEND", {});
}

// A GIF of 16384 x 16384 frames of 3 pixels each.
QByteArray HugeGif(int frames, int packed = 0) {
  QByteArray file = giftest::Header(16384, 16384, 0x80) +
                    giftest::ColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int i = 0; i < frames; ++i)
    file += giftest::GraphicControl(1, 0, 0) +
            giftest::ImageBlock(0, 0, 16384, 16384, packed, giftest::LiteralLzw({0, 1, 1}, 2));
  return file + ";";
}

TEST(HugeHeaderPreview, TinyDamagedFilesShowTheRowsTheyHold) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  struct Case {
    const char* name;
    QByteArray file;
    bool shown;
  };
  const Case cases[] = {
      {"PNG", HugePng(), true},
      {"GIF", HugeGif(1), true},
      {"GIF of 20 such frames", HugeGif(20), true},
      {"interlaced PNG", HugePng(1), false},
      {"interlaced GIF", HugeGif(1, 0x40), false},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.file.size(), 500);
    QFile file(dir.filePath("huge"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
    file.close();
    const std::string result = RunBounded([&]() -> std::string {
      const pictures::TShownPicture shown = pictures::ReadShownPicture(file.fileName());
      if (!c.shown) return shown.image.isNull() ? "" : "shown, not refused";
      if (shown.image.isNull()) return "refused";
      if (!shown.damaged) return "not flagged as damaged";
      if (shown.image.width() != 16384 || shown.image.height() > 64)
        return "shown at " + std::to_string(shown.image.width()) + " x " +
               std::to_string(shown.image.height());
      return "";
    });
    EXPECT_EQ(result, "");
  }
}

}  // namespace

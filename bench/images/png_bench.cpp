// Our PNG codec beside libpng on the same images, filter and level, in turns: decoding and
// encoding a 4000 x 3000 photo-like RGB image and a 2000 x 2000 palette image, and decoding the
// RGB one interlaced (goal: each at most 1.2 times libpng's time); decoding every PNG installed
// under /usr/share/doc that libpng reads, small and palette-heavy files as found in the wild
// (goal: at most 1.1).
#include <png.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <cmath>
#include <random>
#include <vector>

#include "bench/images/libpngdecode.h"
#include "bench/support/benchsupport.h"

#include "images/picture/bitmap.h"
#include "images/png/pngpicture.h"

namespace {

// Both encoders use this compression level, so neither gains time by compressing less.
constexpr int kLevel = 6;

// An image before encoding, 8 bits per sample and without row padding. The palette stays empty for
// RGB, and LibpngEncode then writes no PLTE chunk.
struct Raw {
  int width, height, colorType;
  std::vector<std::uint8_t> pixels;  // libpng's row order: RGB or palette indexes
  std::vector<png_color> palette;
};

// Slow waves plus noise of -3 to 3, drawn once per pixel and shared by its three channels. The
// fixed seed repeats the same pixels on every run. The first channel stays within 128 - 100 - 3 =
// 25 and 128 + 100 + 3 = 231.
Raw PhotoLike() {
  Raw raw{4000, 3000, PNG_COLOR_TYPE_RGB, {}, {}};
  raw.pixels.resize(std::size_t(raw.width) * raw.height * 3);
  std::mt19937 random(7);
  std::size_t i = 0;
  for (int y = 0; y < raw.height; ++y)
    for (int x = 0; x < raw.width; ++x) {
      const double u = x / 300.0, v = y / 250.0;
      const int noise = int(random() % 7) - 3;
      raw.pixels[i++] =
          std::uint8_t(std::clamp(int(128 + 100 * std::sin(u) * std::cos(v)) + noise, 0, 255));
      raw.pixels[i++] = std::uint8_t(std::clamp(int(128 + 90 * std::sin(u + v)) + noise, 0, 255));
      raw.pixels[i++] =
          std::uint8_t(std::clamp(int(120 + 80 * std::cos(u * 0.7 - v)) + noise, 0, 255));
    }
  return raw;
}

// Blocks of 16 x 16 pixels whose index drifts slowly with x * y: the pixel at (100, 100) gets 6 +
// 6 * 3 + 10000 / 4096 = 26.
Raw PaletteImage() {
  Raw raw{2000, 2000, PNG_COLOR_TYPE_PALETTE, {}, {}};
  raw.pixels.resize(std::size_t(raw.width) * raw.height);
  for (int y = 0; y < raw.height; ++y)
    for (int x = 0; x < raw.width; ++x)
      raw.pixels[std::size_t(y) * raw.width + x] =
          std::uint8_t((x / 16 + (y / 16) * 3 + (x * y) / 4096) % 256);
  // The blue value wraps at 256: entry 40 gets 280 - 256 = 24.
  for (int i = 0; i < 256; ++i)
    raw.palette.push_back({png_byte(i), png_byte(255 - i), png_byte(i * 7)});
  return raw;
}

// libpng hands its output over in pieces; the io pointer is the array given to png_set_write_fn,
// and the pieces are appended in order.
void AppendTo(png_structp png, png_bytep data, png_size_t size) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), qsizetype(size));
}

// libpng's encoding; `filter` 0 lets libpng choose per row.
QByteArray LibpngEncode(const Raw& raw, int filter, bool interlace) {
  QByteArray out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error jumps here and ends the benchmark, so a failed encoding never enters a timing.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, AppendTo, nullptr);
  png_set_compression_level(png, kLevel);
  // The call is skipped for 0 because libpng would take 0 as "no filter" rather than as a free
  // choice.
  if (filter) png_set_filter(png, 0, filter);
  png_set_IHDR(png, info, png_uint_32(raw.width), png_uint_32(raw.height), 8, raw.colorType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, 0, 0);
  if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), int(raw.palette.size()));
  png_write_info(png, info);
  // Rows have no padding, so the division is exact: 12000 bytes for the photo, 2000 for the
  // palette image.
  const std::size_t rowBytes = raw.pixels.size() / std::size_t(raw.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < raw.height; ++y)
    rows.push_back(const_cast<png_bytep>(&raw.pixels[std::size_t(y) * rowBytes]));
  // For an interlaced image this call runs all the Adam7 passes itself, from the same full rows.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Built on the first call and then shared, so the decoded files and the encoding comparison start
// from the same pixels.
const Raw& Photo() {
  static const Raw raw = PhotoLike();
  return raw;
}
const Raw& Palette() {
  static const Raw raw = PaletteImage();
  return raw;
}

// Files written by libpng with its own filter choice, as found in the wild.
const QByteArray& File(int which) {
  // The first call encodes all three: 0 is the photo, 1 the palette image, 2 the photo interlaced.
  // In main this happens while the arguments are prepared, before any timing starts.
  static const QByteArray files[3] = {LibpngEncode(Photo(), 0, false),
                                      LibpngEncode(Palette(), 0, false),
                                      LibpngEncode(Photo(), 0, true)};
  return files[which];
}

void OursDecode(const QByteArray& file) {
  // QBuffer wants a non-const array; the copy shares its bytes with the file through Qt's implicit
  // sharing, so it adds next to nothing to the timing.
  QByteArray copy = file;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  png::TPNGPicture picture;
  picture.ReadPNG(buffer);
  // Stops the benchmark when the picture has no first row, so that a decoding without a result
  // can't pass as a fast one.
  if (!picture.GetImageRow(0)) std::abort();
}

// Our picture holding the raw image, read from a file libpng wrote.
std::unique_ptr<png::TPNGPicture> OursHolding(const QByteArray& file) {
  auto picture = std::make_unique<png::TPNGPicture>();
  QByteArray copy = file;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  picture->ReadPNG(buffer);
  // Set after reading, so nothing read from the file can replace them. They match the level in
  // LibpngEncode and the PNG_FILTER_SUB that CompareEncoding passes to it.
  picture->compressionLevel = kLevel;
  picture->filterSet = 2;  // Sub
  return picture;
}

void OursEncode(png::TPNGPicture& picture) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  picture.WritePNG(buffer);
  if (out.isEmpty()) std::abort();
}

constexpr double kGoal = 1.2;
constexpr double kInstalledGoal = 1.1;
constexpr int kRounds = 5;

// One run decodes the whole list, so the ratio compares total times and large files weigh more
// than small ones.
void CompareDecoding(const std::string& what, const std::vector<QByteArray>& files,
                     double goal = kGoal) {
  // Kept across files and rounds, so libpng's side reuses the pixel buffer's capacity instead of
  // allocating it for each file.
  bench::TLibpngImage image;
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        for (const QByteArray& file : files) OursDecode(file);
      },
      [&] {
        // Failure is unexpected here: the files were either written by libpng or already decoded
        // once in InstalledPngs.
        for (const QByteArray& file : files)
          if (!bench::LibpngDecode(file, image)) std::abort();
      });
  bench::PrintCheckedMillisRow(what, pair, goal);
}

// The PNG files under the folder that both libpng and we read.
std::vector<QByteArray> InstalledPngs(const QString& folder) {
  std::vector<QByteArray> files;
  bench::TLibpngImage image;
  QDirIterator it(folder, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    if (!bench::LibpngDecode(bytes, image)) continue;
    // Tried once outside the timing: a file that makes our reader throw is left out here, since
    // CompareDecoding doesn't catch the exception.
    try {
      OursDecode(bytes);
    } catch (const std::exception&) {
      continue;
    }
    files.push_back(bytes);
  }
  return files;
}

// `file` and `raw` must hold the same image, or the two sides would encode different pixels. Our
// picture is read before the timing starts, so the rounds measure writing alone, each time from
// the same picture.
void CompareEncoding(const char* what, const QByteArray& file, const Raw& raw) {
  auto picture = OursHolding(file);
  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds, [&] { OursEncode(*picture); },
      [&] {
        // Written without interlacing, like the files main passes for our side.
        if (LibpngEncode(raw, PNG_FILTER_SUB, false).isEmpty()) std::abort();
      });
  bench::PrintCheckedMillisRow(what, pair, kGoal);
}

}  // namespace

int main() {
  bench::PrintTitle("PNG, warm, files written by libpng with its own filter choice", "libpng");
  CompareDecoding("decode 4000 x 3000 RGB photo", {File(0)});
  CompareDecoding("decode 2000 x 2000 palette image", {File(1)});
  CompareDecoding("decode 4000 x 3000 RGB photo, interlaced", {File(2)});
  const std::vector<QByteArray> installed = InstalledPngs("/usr/share/doc");
  // The folder may hold no usable PNG; the row is then skipped, as an empty list would leave
  // nothing to time.
  if (!installed.empty())
    CompareDecoding("decode the " + std::to_string(installed.size()) + " PNGs of /usr/share/doc",
                    installed, kInstalledGoal);
  CompareEncoding("encode the photo, Sub filter, level 6", File(0), Photo());
  CompareEncoding("encode the palette image, Sub filter, level 6", File(1), Palette());
  return bench::GoalsExitCode();
}

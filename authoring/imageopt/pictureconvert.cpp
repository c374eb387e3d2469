/*
 * Turns a picture into the complete bytes of a JPEG or PNG file in memory and writes them to disk
 * as a separate step. ConvertedBytes picks the coder by the settings and turns its failures into
 * one error that names the target; WriteConverted reports disk failures the same way.
 * ConvertPicture chains the two, so nothing is written unless the coding succeeded.
 */
#include "authoring/imageopt/pictureconvert.h"

#include <QBuffer>
#include <stdexcept>

#include "images/png/chunkihdr.h"
#include "images/png/pngpicture.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/text/textroutines.h"

namespace {

pictures::TPixelFormat PixelFormatOf(TPngMode mode) {
  switch (mode) {
    case TPngMode::BlackWhite:
      return pictures::TPixelFormat::pf1bit;
    case TPngMode::Low:
      return pictures::TPixelFormat::pf4bit;
    case TPngMode::Medium:
      return pictures::TPixelFormat::pf8bit;
    case TPngMode::High:
      return pictures::TPixelFormat::pf15bit;
    case TPngMode::Photo:
      break;
  }
  return pictures::TPixelFormat::pf24bit;
}

std::string PngBytes(const QImage& source, const TConvertSettings& settings,
                     const TCodecProgress& progress) {
  const pictures::TBitmap bitmap(source, PixelFormatOf(settings.Mode));
  png::TPNGPicture picture;
  picture.onProgress = progress;
  picture.CopyFromBitmapHandle(bitmap, false, 0);
  picture.compressionLevel = 9;
  const bool alphaMode = settings.Mode == TPngMode::High || settings.Mode == TPngMode::Photo;
  // At 255 the scaling would change no pixel, so the picture is spared an extra alpha channel. The
  // lower colour depths ignore the setting.
  if (alphaMode && settings.Alpha < 255) SetPNGAlpha(picture, std::uint16_t(settings.Alpha));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  picture.SaveToStream(buffer);
  return buffer.data().toStdString();
}

}  // namespace

// A JPEG source converted to JPEG can get its own path back, so the target may be the source file
// itself.
std::string ConvertTargetPath(const std::string& sourcePath, bool jpeg) {
  return StripExtension(sourcePath) + (jpeg ? ".jpg" : ".png");
}

void SetPNGAlpha(png::TPNGPicture& picture, std::uint16_t alpha) {
  const int colorType = picture.GetIHDRChunk().header.colorType;
  // Colour types 0 and 2 are grey and true colour without alpha; 4 and 6 are the same with it. A
  // palette picture, type 3, fits neither test and is left unchanged.
  if (colorType == 0 || colorType == 2) picture.AddAlphaChannel();
  const int withAlpha = picture.GetIHDRChunk().header.colorType;
  if (withAlpha != 4 && withAlpha != 6) return;
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* row = picture.GetAlphaRow(y);
    // Adding 127 rounds to the nearest value: with alpha 128, a pixel at 100 gives (12800 + 127) /
    // 255 = 50, one at 255 gives 128, and 0 stays 0.
    for (int x = 0; x < picture.Width(); ++x) row[x] = std::uint8_t((row[x] * alpha + 127) / 255);
  }
}

std::string ConvertedBytes(const QImage& source, const TConvertSettings& settings,
                           const std::string& target, const TCodecProgress& progress) {
  if (source.isNull()) throw std::runtime_error("There is no picture to convert.");
  std::string bytes;
  bool coderFailed = false;
  try {
    if (settings.Jpeg)
      CompressJpeg(
          source, settings.Quality,
          [&](std::string_view piece) {
            bytes.append(piece);
            return true;
          },
          coderFailed, progress);
    else
      bytes = PngBytes(source, settings, progress);
  } catch (const std::exception&) {
    coderFailed = true;  // the error below names the target
  }
  // The sink above accepts every piece, so a failed JPEG shows only in coderFailed. The bytes
  // gathered up to then are dropped by the throw.
  if (coderFailed || bytes.empty())
    throw std::runtime_error("Невозможно записать файл "_w + files::ShownPathText(target) +
                             ": ошибка кодировщика"_w);
  return bytes;
}

void WriteConverted(const std::string& target, const std::string& bytes) {
  if (!WriteFileBytes(target, bytes))
    throw std::runtime_error("Невозможно записать файл "_w + files::ShownPathText(target) + ": " +
                             files::LastWriteFailure());
}

void ConvertPicture(const QImage& source, const TConvertSettings& settings,
                    const std::string& target, const TCodecProgress& progress) {
  WriteConverted(target, ConvertedBytes(source, settings, target, progress));
}

#pragma once
// The PNG picture: its chunk list, settings for writing, gamma tables, drawing, pixel and row
// access, an alpha channel on demand, copies to and from bitmaps and the clipboard.
#include <QImage>
#include <QVector>
#include <array>
#include <optional>
#include <string_view>

#include "images/picture/bitmap.h"
#include "images/picture/graphic.h"
#include "images/png/keyplane.h"
#include "images/png/pnglist.h"

namespace png {

class TChunkIHDR;

class TPNGPicture : public pictures::TGraphic {
 public:
  TPNGPicture();
  ~TPNGPicture() override;

  void LoadFromStream(QIODevice& stream) override { ReadPNG(stream); }
  void SaveToStream(QIODevice& stream) override { WritePNG(stream); }
  void ReadPNG(QIODevice& stream);
  void WritePNG(QIODevice& stream);

  void Draw(QPainter& painter, const QRect& rect) override;
  bool Empty() const override { return chunks_.Count() == 0; }
  int Width() const override;
  int Height() const override;
  // Both always raise EPngError: a PNG picture is resized by assigning it from a bitmap.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool Transparent() const override { return TransparencyKind() != 0; }
  // Set when the image data read was damaged (it ended before the last row, or a row had an
  // unknown filter); the rows decoded stay.
  bool Damaged() override { return damaged_; }
  void MarkDamaged() { damaged_ = true; }

  TPNGList& Chunks() { return chunks_; }
  const TPNGList& Chunks() const { return chunks_; }

  // Settings for writing.
  std::uint8_t filterSet = 31;  // bit n allows filter n; each row takes the best (see ChooseFilter)
  std::uint8_t compressionLevel = 7;
  std::uint8_t interlaceMethod = 0;
  std::uint32_t IdatLimit() const { return idatLimit_; }
  void SetIdatLimit(std::uint32_t limit) { idatLimit_ = limit < 65535 ? 65535 : limit; }

  // Stored sample to shown value and back; identity until a gAMA chunk is read.
  std::array<std::uint8_t, 256> gamma{};
  std::array<std::uint8_t, 256> inverseGamma{};
  void SetGammaTables(std::uint32_t gammaValue);
  void ResetGammaTables();

  // 0 none, 1 single colour, 2 per pixel.
  int TransparencyKind() const;
  // EPNGHeaderNotPresent without a valid header chunk.
  TChunkIHDR& GetIHDRChunk() const;
  bool HasHeader() const;
  std::uint8_t* GetImageRow(int y);
  // The row's alpha bytes for colour types 4 and 6; null for the others.
  std::uint8_t* GetAlphaRow(int row);
  // Grey becomes grey with alpha (widened to 8 bits first), RGB becomes RGBA, both opaque; a
  // palette image gets a tRNS chunk of one opaque byte per palette entry when it has none.
  void AddAlphaChannel();
  QRgb GetTransparentRGB() const;
  // The tRNS colour at full depth of a 16-bit grey or RGB image; none for other images.
  std::optional<SampleKey> SixteenBitKey() const;
  // The shown colour at (x, y); 0 outside the image.
  virtual QRgb GetPixelColor(int x, int y) const;
  virtual void SetPixelColor(int x, int y, QRgb color);
  // The shown colours of grey and palette images (256 entries); empty for the others.
  QVector<QRgb> PaletteHandle() const;
  // The shown colours of the buffer's palette: gamma applied, black past a PLTE's entries.
  QVector<QRgb> ShownPalette() const;

  void CopyPNG(const TPNGPicture& source);
  void CopyFromBitmapHandle(const pictures::TBitmap& bitmap, bool transparent,
                            QRgb transparentColor);
  // The picture as a bitmap of its buffer's pixel format, with its shown colours.
  pictures::TBitmap ToBitmap() const;
  // The picture as shown: shown colours with their alpha.
  QImage DisplayImage() const;
  void LoadFromClipboard();
  void SaveToClipboard() const;

  // Writes the image data as IDAT chunks with this picture's settings (used by the IDAT chunk).
  void WriteImageData(QIODevice& stream, const TChunkIHDR& header) const;

 private:
  struct ChunkReading {
    bool seenImageData = false;
    bool imageDataRead = false;  // the IDAT run was read to its end
  };
  void ClearChunks();
  // Whether a chunk is skipped as libpng ignores it: a palette or transparency after the image
  // data, a transparency before the palette, longer than it or than 256 bytes, or of the wrong
  // length for grey or RGB samples, or a second one. A second palette raises EPNGInvalidPalette,
  // as libpng refuses the file.
  bool IgnoredAsLibpngDoes(std::string_view type, std::uint32_t length,
                           const ChunkReading& reading) const;
  // Reads one chunk into the list; false after the last one.
  bool ReadNextChunk(QIODevice& stream, ChunkReading& reading);
  // Whether the chunk is one libpng refuses the file for and that is read past, the picture
  // marked damaged: a second header, a type not of four letters. A header of a wrong length or
  // an unknown filter method, and an empty palette, mark the picture damaged as they are read.
  bool SkippedAsDamage(std::string_view type, std::uint32_t length);
  QRgb Shown(QRgb raw) const;
  // The buffer value of a tRNS sample of channel 0..2 (grey and RGB images).
  int TransparentBufferSample(int channel) const;

  std::uint32_t idatLimit_ = 65535;
  bool damaged_ = false;
  TPNGList chunks_{this};
};

// Makes the picture framework read and write ".png" files with TPNGPicture.
void RegisterPngFormat();

}  // namespace png

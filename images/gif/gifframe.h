#pragma once
// One frame of a GIF picture: its coded data (shared between copies), the bitmap decoded from it
// on first use, its place on the logical screen and its graphic control values.
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "images/gif/gifextension.h"
#include "images/gif/giftypes.h"
#include "images/gif/lzw.h"
#include "images/picture/bitmap.h"
#include "images/picture/graphic.h"

class QPainter;

namespace gif {

class TGIFImage;
class ByteReader;

class TGIFFrame {
 public:
  explicit TGIFFrame(TGIFImage* owner);

  TGIFImage* Owner() const { return owner_; }
  // Fresh frame data and the default values.
  void ResetImage();

  // Copies.
  void Assign(const TGIFFrame& source);
  void Assign(const pictures::TBitmap& bitmap);
  // A GIF picture hands over its current frame; any other picture is drawn onto a bitmap
  // filled with fuchsia, which is its key colour when the picture is transparent.
  void Assign(pictures::TGraphic& picture);
  // The frame's bitmap, transparent in the key colour when the frame has one.
  pictures::TBitmap ToBitmap();
  // Whether some pixels of the frame are transparent (an index past the table counts too).
  bool HasKey() const { return keyIndex || keyColor; }
  // The colour of the transparent pixels: the key colour, or the table entry at the key index;
  // none for an index past the table.
  OptionalColor KeyColour() const;
  // The image with the frame's transparent pixels transparent.
  QImage Keyed(const QImage& image) const;

  // The decoded bitmap; decodes the coded data on first use.
  const pictures::TBitmap& FrameBitmap();
  // The frame decoded at `size` (nearest rows and columns) without decoding it whole, as an
  // 8-bit indexed image; null without coded data or pixels. Rows the data does not reach are 0.
  QImage ScaledImage(QSize size);
  // The frame's pixels at the given columns of the given rows (ascending), decoded a row at a
  // time without decoding it whole, as an 8-bit indexed image; null without coded data, pixels
  // or samples. Rows the data does not reach are 0.
  QImage SampledImage(const std::vector<int>& columns, const std::vector<int>& rows);
  // Decodes the coded data without keeping it, to learn whether it is damaged.
  void CheckData();
  // Decodes the coded data without keeping it: the rows it reaches (a last partial one too).
  int RowsHeld();
  // The bitmap as it is, without decoding.
  const pictures::TBitmap& StoredBitmap() const { return bitmap_; }
  int Width() const;
  int Height() const;
  QRect Rect() const { return QRect(frameLeft, frameTop, Width(), Height()); }
  void DrawFrame(QPainter& painter, const QRect& rect, bool useKey);

  std::vector<std::string> CommentLines() const;
  void SetCommentLines(const std::vector<std::string>& lines);

  const TGIFItem& Item() const { return *item_; }
  TGIFItem& MutableItem();
  bool SharesItemWith(const TGIFFrame& other) const { return item_ == other.item_; }
  bool HasCodedData() const { return !item_->codedData.empty(); }

  // Reads the image block after the extensions that came before it. A frame of no pixels is
  // kept as it stands; "no color table" when a frame with pixels has none, nor the picture.
  void ReadFrame(ByteReader& reader, std::vector<TExtension> collected, int bits);
  // Builds the coded data from the bitmap (reducing colours first when needed).
  void EncodeBitmap();
  // Makes the last graphic control extension hold the delay, key index and disposal.
  void UpdateControlBlock();

  std::vector<TExtension> extensions;
  int frameLeft = 0;
  int frameTop = 0;
  bool interlaced = false;
  bool corrupted = false;
  bool greyscaleWanted = false;
  // The transparent index read with the coded data, kept as read even past the table.
  std::optional<int> keyIndex;
  // The transparent colour of a bitmap given to the frame; its first table entry becomes the
  // key index when the frame is written.
  OptionalColor keyColor;
  std::uint32_t delayMs = 0;
  int disposal = 0;
  bool ownTable = false;

 private:
  friend class TGIFImage;
  void ReadImageBlock(ByteReader& reader);
  void ApplyControlBlocks();
  // Whether the frame has pixels to decode; "Wrong number of colors" when its table cannot be.
  bool Decodable() const;
  void DecodeToBitmap();
  QImage DecodedImage(int pixelBits, LzwDecoded& decoded);
  // The frame's table as a palette of `entries` entries, black past the table.
  QVector<QRgb> Palette(int entries) const;
  void EncodeFromImage(const QImage& image, int bits);

  TGIFImage* owner_;
  pictures::TBitmap bitmap_;
  std::shared_ptr<TGIFItem> item_;
};

// A copy of an image whose pixels of the key colour are transparent.
QImage WithKeyTransparent(const QImage& image, QRgb key);
// A copy of a 1- or 8-bit indexed image whose pixels of the index are transparent.
QImage WithIndexTransparent(const QImage& image, int index);

}  // namespace gif

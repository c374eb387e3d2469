/*
 * Holds one frame of a GIF as coded data, a decoded bitmap or both, and converts between them.
 * FrameBitmap decodes the coded data when first needed and keeps the bitmap; EncodeBitmap goes the
 * other way and fills the item. The item may be shared between frames, so changes to it go through
 * MutableItem. SampledImage and RowsHeld decode row by row without building the full bitmap.
 * Progress, the global colour table and the logical size belong to the owning picture.
 */
#include "images/gif/gifframe.h"

#include <sys/mman.h>

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "images/gif/gifimage.h"
#include "images/gif/gifmessages.h"
#include "images/gif/heldrows.h"
#include "images/picture/graphicerrors.h"
#include "images/png/imagebuffer.h"
#include "images/reduce/colorreduce.h"

namespace gif {

// Makes the pixels of the key's colour see-through, comparing without alpha. An indexed or mono
// image needs only its colour table changed, where all equal entries go; other formats are changed
// pixel by pixel.
QImage WithKeyTransparent(const QImage& image, QRgb key) {
  const QRgb opaqueKey = key | 0xFF000000u;
  if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
    QImage copy = image;
    QVector<QRgb> table = copy.colorTable();
    for (QRgb& c : table)
      if ((c | 0xFF000000u) == opaqueKey) c = c & 0x00FFFFFFu;
    copy.setColorTable(table);
    return copy;
  }
  QImage copy = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < copy.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < copy.width(); ++x)
      if ((row[x] | 0xFF000000u) == opaqueKey) row[x] = 0;
  }
  return copy;
}

// Clears the alpha of one entry only, so another entry with the same colour stays opaque; an index
// outside the table changes nothing.
QImage WithIndexTransparent(const QImage& image, int index) {
  QImage copy = image;
  QVector<QRgb> table = copy.colorTable();
  if (index >= 0 && index < table.size()) table[index] &= 0x00FFFFFFu;
  copy.setColorTable(table);
  return copy;
}

namespace {

// Past this size a frame's pixels come zeroed from fresh pages and take memory only as its rows
// are written, so that a damaged frame that claims a large size costs little; so do the pixels of
// a frame whose data cannot fill it. Any other frame takes reused memory and the decoder clears
// what the data leaves unwritten.
constexpr std::size_t kZeroedFrameBytes = std::size_t{32} << 20;

struct FreshPages {
  void* at;
  std::size_t size;
};

// An image of the frame's size; `zeroed` tells whether its pixels start as 0.
QImage FrameImage(int width, int height, QImage::Format format, bool fillable, bool& zeroed) {
  const int depth = format == QImage::Format_Mono ? 1 : 8;
  // Rows are padded to whole 32-bit words: 10 pixels take 4 bytes at 1 bit each and 12 bytes at 8
  // bits.
  const qsizetype bytesPerLine = (qsizetype(width) * depth + 31) / 32 * 4;
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
  zeroed = bytes >= kZeroedFrameBytes || !fillable;
  if (!zeroed) {
    void* bits = std::malloc(bytes);
    if (!bits) return {};
    return QImage(
        static_cast<uchar*>(bits), width, height, bytesPerLine, format,
        [](void* p) { std::free(p); }, bits);
  }
  void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) return {};
  return QImage(
      static_cast<uchar*>(at), width, height, bytesPerLine, format,
      [](void* info) {
        const auto* pages = static_cast<FreshPages*>(info);
        munmap(pages->at, pages->size);
        delete pages;
      },
      new FreshPages{at, bytes});
}

// A colour near `near` that the table does not hold (one of 257 candidates always is free).
QRgb UnusedColour(const QVector<QRgb>& table, QRgb near) {
  // Flipping low bits keeps the colour close: for 0xFF102030 the first candidate is 0xFF102031.
  // The loop relies on the table having at most 256 entries.
  for (QRgb flip = 1;; ++flip) {
    const QRgb candidate = (near ^ flip) | 0xFF000000u;
    if (!table.contains(candidate)) return candidate;
  }
}

}  // namespace

TGIFFrame::TGIFFrame(TGIFImage* owner) : owner_(owner) { ResetImage(); }

void TGIFFrame::ResetImage() {
  // A new item rather than clearing the old one, which other frames may share.
  item_ = std::make_shared<TGIFItem>();
  bitmap_ = {};
  greyscaleWanted = corrupted = false;
  keyIndex.reset();
  keyColor.reset();
  frameLeft = frameTop = 0;
  interlaced = false;
  ownTable = false;
  delayMs = 0;
  disposal = 0;
}

// Copy on write: Assign shares items between frames, so the item is cloned unless this frame alone
// holds it.
TGIFItem& TGIFFrame::MutableItem() {
  if (item_.use_count() > 1) item_ = std::make_shared<TGIFItem>(*item_);
  return *item_;
}

void TGIFFrame::Assign(const TGIFFrame& source) {
  if (&source == this) return;
  item_ = source.item_;
  // A frame from another picture cannot rely on this picture's global table, so it is marked as
  // having its own.
  ownTable = source.owner_ == owner_ ? source.ownTable : true;
  frameLeft = source.frameLeft;
  frameTop = source.frameTop;
  interlaced = source.interlaced;
  bitmap_ = source.bitmap_;
  keyIndex = source.keyIndex;
  keyColor = source.keyColor;
  delayMs = source.delayMs;
  disposal = source.disposal;
  greyscaleWanted = source.greyscaleWanted;
  corrupted = source.corrupted;
  // Of the source's extensions only the comment lines come over; without lines this frame keeps
  // its own.
  const std::vector<std::string> lines = source.CommentLines();
  if (!lines.empty()) SetCommentLines(lines);
  owner_->RecalcLogicalSize();
}

// The new empty item drops the coded data, so the bitmap is the only source until EncodeBitmap
// runs.
void TGIFFrame::Assign(const pictures::TBitmap& bitmap) {
  item_ = std::make_shared<TGIFItem>();
  bitmap_ = bitmap;
  keyIndex.reset();
  if (bitmap.transparent) keyColor = bitmap.transparentColor;
  owner_->RecalcLogicalSize();
}

// Takes over a GIF picture's current frame as it is; an empty picture resets this frame, and other
// pictures are painted into a bitmap.
void TGIFFrame::Assign(pictures::TGraphic& picture) {
  if (auto* gifPicture = dynamic_cast<TGIFImage*>(&picture)) {
    if (gifPicture->FrameCount() == 0) {
      ResetImage();
      owner_->RecalcLogicalSize();
      return;
    }
    Assign(gifPicture->FrameAt(std::max(gifPicture->FrameIndex(), 0)));
    return;
  }
  if (picture.Empty()) {
    ResetImage();
    owner_->RecalcLogicalSize();
    return;
  }
  constexpr QRgb kFuchsia = 0xFFFF00FF;
  // Whatever the picture leaves unpainted keeps the fuchsia fill, which then serves as the
  // transparent colour.
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  image.fill(kFuchsia);
  {
    QPainter painter(&image);
    picture.Draw(painter, image.rect());
  }
  pictures::TBitmap bitmap(image, pictures::TPixelFormat::pf24bit);
  bitmap.transparent = picture.Transparent();
  bitmap.transparentColor = kFuchsia;
  Assign(bitmap);
}

// Works on a copy, so a changed key entry does not reach the frame's own bitmap. With entries 3
// and 7 both 0xFF000000 and key index 3, entry 3 becomes 0xFF000001 if that is free, and entry 7
// stays opaque.
pictures::TBitmap TGIFFrame::ToBitmap() {
  pictures::TBitmap bitmap = FrameBitmap();
  if (!keyColor && keyIndex && *keyIndex < bitmap.Image().colorCount()) {
    // Keyed by index: the key entry gets a colour of its own when another entry has its colour,
    // so that the key colour marks the transparent pixels only.
    QVector<QRgb> table = bitmap.Image().colorTable();
    QRgb& key = table[*keyIndex];
    if (std::count(table.begin(), table.end(), key) > 1) {
      key = UnusedColour(table, key);
      QImage image = bitmap.Image();
      image.setColorTable(table);
      bitmap = pictures::TBitmap(std::move(image));
    }
    bitmap.transparent = true;
    bitmap.transparentColor = key;
    return bitmap;
  }
  if (const OptionalColor key = KeyColour()) {
    bitmap.transparent = true;
    bitmap.transparentColor = *key;
  }
  return bitmap;
}

// An explicit key colour wins over the index; an index past the table's count gives no key.
OptionalColor TGIFFrame::KeyColour() const {
  if (keyColor || !keyIndex) return keyColor;
  const TGIFColorTable& table = item_->table;
  if (*keyIndex < table.count) return table.colors[std::size_t(*keyIndex)];
  return std::nullopt;
}

QImage TGIFFrame::Keyed(const QImage& image) const {
  const bool indexed =
      image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono;
  if (keyIndex && indexed) return WithIndexTransparent(image, *keyIndex);
  if (const OptionalColor key = KeyColour()) return WithKeyTransparent(image, *key);
  return image;
}

// Decodes when no bitmap is kept yet. The result is empty when there is neither a bitmap nor coded
// data with an area.
const pictures::TBitmap& TGIFFrame::FrameBitmap() {
  if (!bitmap_.Empty()) return bitmap_;
  bitmap_ = {};
  if (HasCodedData()) DecodeToBitmap();
  return bitmap_;
}

bool TGIFFrame::Decodable() const {
  const TGIFItem& item = *item_;
  if (item.tableBits > 8) RaiseGIFError(msg::kWrongColorCount);
  return item.width > 0 && item.height > 0;
}

void TGIFFrame::DecodeToBitmap() {
  const TGIFItem& item = *item_;
  if (!Decodable()) return;
  if (std::uint64_t(item.width) * std::uint64_t(item.height) > png::ImagePixelLimit())
    RaiseGIFError(msg::kFrameTooLarge);
  const int bits = item.tableBits;
  LzwDecoded decoded;
  // Table bits round up to 1, 4 or 8: 3 bits give 4, hence normally a 16-entry palette on an 8-bit
  // image.
  QImage image = DecodedImage(bits <= 1 ? 1 : bits <= 4 ? 4 : 8, decoded);
  // An index past a two-colour table needs more than one bit.
  if (image.depth() == 1 && decoded.indexBits > 1) image = DecodedImage(8, decoded);
  corrupted = corrupted || decoded.damaged;
  bitmap_ = pictures::TBitmap(std::move(image));
}

// The palette is set last because its size depends on the decoded indexes. With pixelBits 4, an
// indexBits of 17 shifts to 1 and gives 256 entries; 15 shifts to 0 and gives 16.
QImage TGIFFrame::DecodedImage(int pixelBits, LzwDecoded& decoded) {
  const TGIFItem& item = *item_;
  bool zeroed = false;
  const bool fillable =
      MostPixels(item.codedData.size()) >= std::uint64_t(item.width) * std::uint64_t(item.height);
  QImage image =
      FrameImage(item.width, item.height,
                 pixelBits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8, fillable, zeroed);
  if (image.isNull()) throw pictures::EOutOfMemory();
  owner_->RunWithProgress([&](const LzwProgress& progress) {
    decoded = DecodeLzw(item.codedData.data(), item.codedData.size(), image, zeroed, interlaced,
                        GIFLoadTolerant, progress);
  });
  // Indexes stay as decoded: past the table they are black, and an index past 2^pixelBits
  // widens the palette to 256 entries.
  image.setColorTable(Palette(decoded.indexBits >> pixelBits ? 256 : 1 << pixelBits));
  return image;
}

// Entries past the table stay opaque black, so every index below the requested number has a
// colour.
QVector<QRgb> TGIFFrame::Palette(int entries) const {
  const TGIFColorTable& table = item_->table;
  QVector<QRgb> palette(entries, qRgb(0, 0, 0));
  for (int i = 0; i < entries && i < table.count; ++i) palette[i] = table.colors[std::size_t(i)];
  return palette;
}

void TGIFFrame::CheckData() { RowsHeld(); }

// Decodes but keeps no pixels: the callback just counts rows. CheckData calls it for its side
// effect on corrupted.
int TGIFFrame::RowsHeld() {
  if (!HasCodedData() || !Decodable()) return 0;
  const TGIFItem& item = *item_;
  int rows = 0;
  const LzwDecoded decoded =
      DecodeLzwRows(item.codedData.data(), item.codedData.size(), item.width, item.height,
                    interlaced, GIFLoadTolerant, [&rows](int, const std::uint8_t*) { ++rows; });
  corrupted = corrupted || decoded.damaged;
  return rows;
}

QImage TGIFFrame::ScaledImage(QSize size) {
  if (size.isEmpty()) return {};
  // Nearest rows and columns: target row t shows source row t * height / size.height().
  std::vector<int> columns(std::size_t(size.width())), rows(std::size_t(size.height()));
  // Rounds down: 5 source columns on 2 targets pick columns 0 and 2. The product is taken in 64
  // bits because int could overflow.
  for (int x = 0; x < size.width(); ++x)
    columns[std::size_t(x)] = int(std::int64_t(x) * item_->width / size.width());
  for (int y = 0; y < size.height(); ++y)
    rows[std::size_t(y)] = int(std::int64_t(y) * item_->height / size.height());
  return SampledImage(columns, rows);
}

// Rows must be in ascending order for equal_range and may repeat; columns may come in any order
// but must lie inside the frame, as they index the decoded row directly.
QImage TGIFFrame::SampledImage(const std::vector<int>& columns, const std::vector<int>& rows) {
  const TGIFItem& item = *item_;
  if (!HasCodedData() || !Decodable() || columns.empty() || rows.empty()) return {};
  QImage image(int(columns.size()), int(rows.size()), QImage::Format_Indexed8);
  if (image.isNull()) throw pictures::EOutOfMemory();
  // Target rows whose source row is not delivered keep index 0.
  image.fill(0);
  const LzwDecoded decoded =
      DecodeLzwRows(item.codedData.data(), item.codedData.size(), item.width, item.height,
                    interlaced, GIFLoadTolerant, [&](int y, const std::uint8_t* indexes) {
                      // One source row can fill several target rows or none: with rows 0, 0, 1, 1
                      // source row 1 fills targets 2 and 3.
                      const auto [from, to] = std::equal_range(rows.begin(), rows.end(), y);
                      for (auto t = from; t != to; ++t) {
                        std::uint8_t* out = image.scanLine(int(t - rows.begin()));
                        for (std::size_t x = 0; x < columns.size(); ++x)
                          out[x] = indexes[columns[x]];
                      }
                    });
  corrupted = corrupted || decoded.damaged;
  image.setColorTable(Palette(256));
  return image;
}

// The bitmap's size comes first because a frame assigned from a bitmap has an empty item until it
// is encoded.
int TGIFFrame::Width() const {
  if (!bitmap_.Empty()) return bitmap_.Width();
  return HasCodedData() ? item_->width : 0;
}

int TGIFFrame::Height() const {
  if (!bitmap_.Empty()) return bitmap_.Height();
  return HasCodedData() ? item_->height : 0;
}

void TGIFFrame::DrawFrame(QPainter& painter, const QRect& rect, bool useKey) {
  const pictures::TBitmap& bitmap = FrameBitmap();
  if (bitmap.Empty()) return;
  painter.drawImage(rect, useKey ? Keyed(bitmap.Image()) : bitmap.Image());
}

std::vector<std::string> TGIFFrame::CommentLines() const {
  for (const TExtension& e : extensions)
    if (e.kind == TExtensionKind::Comment) return e.subBlocks;
  return {};
}

void TGIFFrame::SetCommentLines(const std::vector<std::string>& lines) {
  for (TExtension& e : extensions)
    if (e.kind == TExtensionKind::Comment) {
      e.subBlocks = lines;
      return;
    }
  TExtension comment;
  comment.kind = TExtensionKind::Comment;
  comment.subBlocks = lines;
  extensions.push_back(std::move(comment));
}

// Bitmaps of 1, 4 or 8 bits are encoded with their own palette; others are first reduced to 8
// bits, which can change colours.
void TGIFFrame::EncodeBitmap() {
  if (bitmap_.Empty()) RaiseGIFError(msg::kNoDataToWrite);
  const int bits = pictures::BitsPerPixel(bitmap_.PixelFormat());
  if (bits == 1 || bits == 4 || bits == 8) {
    EncodeFromImage(bitmap_.Image(), bits);
    return;
  }
  const auto method =
      greyscaleWanted ? reduce::TReduceMethod::rmGrey : reduce::TReduceMethod::rmFrequent;
  const QByteArray bmp =
      reduce::ReduceBitmapColors(bitmap_, pictures::TPixelFormat::pf8bit, method);
  const QImage reduced = QImage::fromData(bmp, "BMP");
  if (reduced.format() != QImage::Format_Indexed8) RaiseGIFError(msg::kEncodingError);
  EncodeFromImage(reduced, 8);
}

// Fills the item with a table of 2^bits colours, the coded data and the size. MutableItem keeps
// frames that shared the old item unchanged.
void TGIFFrame::EncodeFromImage(const QImage& image, int bits) {
  if (bits != 1 && bits != 4 && bits != 8) RaiseGIFError(msg::kEncodingError);
  // Must match the false passed to EncodeLzw, or the rows would later be decoded in the wrong
  // order.
  interlaced = false;
  TGIFItem& item = MutableItem();
  item.table = {};
  item.table.count = 1 << bits;
  const QVector<QRgb> palette = image.colorTable();
  for (int i = 0; i < item.table.count && i < palette.size(); ++i)
    item.table.colors[std::size_t(i)] = palette[i] | 0xFF000000u;
  item.codedData.clear();
  try {
    owner_->RunWithProgress([&](const LzwProgress& progress) {
      EncodeLzw(item.codedData, image, bits, false, progress);
    });
  } catch (...) {
    // Half-written coded data must not stay behind, so the frame is reset before the error goes
    // on.
    ResetImage();
    throw;
  }
  item.tableBits = std::uint8_t(BitsForCount(item.table.count));
  TGIFData& data = owner_->Data();
  // Without a global table this frame's table becomes the global one and the frame uses it;
  // otherwise the frame keeps its own.
  if (!data.globalTable.Empty()) {
    ownTable = true;
  } else {
    data.globalTable = item.table;
    data.tableBits = item.tableBits;
    ownTable = false;
  }
  item.width = image.width();
  item.height = image.height();
  // The logical screen only grows here: a frame at left 10 with width 50 needs at least 60.
  owner_->logicalWidth = std::max(owner_->logicalWidth, frameLeft + item.width);
  owner_->logicalHeight = std::max(owner_->logicalHeight, frameTop + item.height);
}

// Brings the frame's delay, key and disposal into its graphic control block, adding one only when
// some value needs it. With several such blocks the last one is used.
void TGIFFrame::UpdateControlBlock() {
  TExtension* control = nullptr;
  for (TExtension& e : extensions)
    if (e.kind == TExtensionKind::GraphicControl) control = &e;
  if (!control && (delayMs != 0 || HasKey() || disposal != 0)) {
    extensions.push_back(TExtension::NewGraphicControl());
    control = &extensions.back();
  }
  if (control) {
    // Milliseconds become hundredths, limited to what two bytes hold: 125 ms gives 12.
    control->SetDelay(int(std::min<std::uint32_t>(delayMs / 10, 65535)));
    // The key index wins over the key colour; a negative result clears the transparency bit below.
    const int index = keyIndex ? *keyIndex : keyColor ? item_->table.IndexOf(*keyColor) : -1;
    std::uint8_t& packed = control->Packed();
    if (index >= 0) {
      control->fixed[4] = std::uint8_t(index);
      packed |= 1;
    } else {
      packed &= std::uint8_t(~1);
    }
    // Disposal takes bits 2 to 4 and the other bits stay: a disposal of 2 sets 8.
    packed = std::uint8_t((packed & ~0x1C) | (disposal & 7) << 2);
  }
  // Comes after the last use of control, because erasing moves the elements it points into.
  // SetCommentLines leaves such an empty block when given no lines.
  std::erase_if(extensions, [](const TExtension& e) {
    return e.kind == TExtensionKind::Comment && e.subBlocks.empty();
  });
  if (!extensions.empty()) owner_->gifVersion = 2;
}

}  // namespace gif

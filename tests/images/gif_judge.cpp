/*
 * Encodes and decodes GIF files through giflib, entirely in memory, so that tests can hold our
 * reader and writer against it. Write feeds the encoder a screen, then for each frame an optional
 * control block, a descriptor and its rows in file order. Read lets giflib take in the whole
 * stream, then copies frames, comments and loop count into plain structs before closing it. Both
 * reach their bytes through callbacks and giflib's UserData pointer. Write does not report encoder
 * errors; a refused frame is simply absent from the bytes.
 */
#include "tests/images/gif_judge.h"

#include <gif_lib.h>

#include <cstring>
#include <random>

namespace gifjudge {

namespace {

// Read cursor handed to giflib as UserData. It does not own the bytes, which must outlive the open
// decoder.
struct Input {
  const QByteArray* bytes;
  int pos = 0;
};

// Near the end it hands over what is left, and 0 once nothing is. giflib takes a short count as a
// read error, which is how cut files come to be refused.
int ReadBytes(GifFileType* gif, GifByteType* out, int size) {
  auto* in = static_cast<Input*>(gif->UserData);
  const int n = std::min(size, int(in->bytes->size()) - in->pos);
  std::memcpy(out, in->bytes->constData() + in->pos, std::size_t(n));
  in->pos += n;
  return n;
}

// UserData is the output array itself here, not an Input as in ReadBytes. Returning the full size
// tells giflib that the write succeeded.
int WriteBytes(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
  return size;
}

// An empty table becomes null, giflib's way of saying there is none. Otherwise the count must be a
// power of two, or GifMakeMapObject returns null as well. The caller frees the result.
ColorMapObject* MakeMap(const std::vector<QRgb>& table) {
  if (table.empty()) return nullptr;
  std::vector<GifColorType> colors;
  for (QRgb c : table) colors.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
  return GifMakeMapObject(int(colors.size()), colors.data());
}

std::vector<QRgb> TableOf(const ColorMapObject* map) {
  std::vector<QRgb> table;
  if (map)
    for (int i = 0; i < map->ColorCount; ++i)
      table.push_back(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
  return table;
}

std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // GIF's four interlace passes. For height 10 they give rows 0, 8, then 4, then 2, 6, then 1, 3,
  // 5, 7, 9.
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

}  // namespace

std::vector<std::uint8_t> Noise(int count, int colors, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> v(static_cast<std::size_t>(count));
  // The modulo needs `colors` from 1 to 256: 0 would divide by zero, and larger values would be
  // cut to a byte. The standard fixes mt19937's sequence, so a seed gives the same noise on each
  // platform.
  for (auto& b : v) b = std::uint8_t(random() % unsigned(colors));
  return v;
}

Frame NoiseFrame(int width, int height, int colors, unsigned seed) {
  Frame f;
  f.width = width;
  f.height = height;
  f.indexes = Noise(width * height, colors, seed);
  return f;
}

std::vector<QRgb> Table(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<QRgb> table;
  // Red is the entry's own number, which keeps the colours distinct up to 256 entries. Entry 2,
  // for example, has red 2 and blue 17.
  for (int i = 0; i < count; ++i) table.push_back(qRgb(i, int(random() % 256), (i * 7 + 3) % 256));
  return table;
}

QByteArray Write(const File& file) {
  QByteArray out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteBytes, &error);
  // Must come before the screen descriptor, because that call writes the signature. True selects
  // 89a, the version with control blocks.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(file.globalTable);
  EGifPutScreenDesc(gif, file.width, file.height, 8, file.background, global);
  // giflib has made its own copy of the map, so ours can go at once; freeing null is allowed.
  GifFreeMapObject(global);
  for (const Frame& f : file.frames) {
    // A graphic control block applies to the image that follows it, so it has to precede the
    // descriptor.
    if (f.control) {
      GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparent};
      GifByteType bytes[4];
      EGifGCBToExtension(&gcb, bytes);
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, bytes);
    }
    ColorMapObject* local = MakeMap(f.localTable);
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local);
    GifFreeMapObject(local);
    std::vector<GifPixelType> line(std::size_t(f.width));
    // giflib writes lines in the order it gets them and does not interlace by itself. The rows are
    // therefore picked in pass order from the top-down indexes, each copied into `line` because
    // EGifPutLine takes a writable buffer.
    for (int y : RowOrder(f.height, f.interlaced)) {
      std::memcpy(line.data(), f.indexes.data() + std::size_t(y) * std::size_t(f.width), line.size());
      EGifPutLine(gif, line.data(), f.width);
    }
  }
  EGifCloseFile(gif, &error);
  return out;
}

Decoded Read(const QByteArray& file) {
  Decoded result;
  Input input{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, ReadBytes, &error);
  if (!gif) return result;
  // A failure only clears `ok`. What giflib collected before it is still copied below, so tests
  // can look at the frames of a refused file.
  result.ok = DGifSlurp(gif) == GIF_OK;
  result.width = gif->SWidth;
  result.height = gif->SHeight;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    if (!image.RasterBits) continue;
    Frame f;
    f.left = image.ImageDesc.Left;
    f.top = image.ImageDesc.Top;
    f.width = image.ImageDesc.Width;
    f.height = image.ImageDesc.Height;
    f.interlaced = image.ImageDesc.Interlace;
    f.localTable = TableOf(image.ImageDesc.ColorMap);
    // DGifSlurp has already put interlaced rows in top-down order, so the raster is copied as it
    // stands.
    f.indexes.assign(image.RasterBits, image.RasterBits + std::size_t(f.width) * std::size_t(f.height));
    GraphicsControlBlock gcb;
    // Without a control block the call fails and the frame keeps its defaults, including -1 for no
    // transparent index.
    if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
      f.control = true;
      f.delay = gcb.DelayTime;
      f.disposal = gcb.DisposalMode;
      f.transparent = gcb.TransparentColor;
    }
    for (int k = 0; k < image.ExtensionBlockCount; ++k) {
      const ExtensionBlock& e = image.ExtensionBlocks[k];
      if (e.Function == COMMENT_EXT_FUNC_CODE)
        result.comments.emplace_back(reinterpret_cast<const char*>(e.Bytes), std::size_t(e.ByteCount));
    }
    result.frames.push_back(std::move(f));
  }
  // The blocks after the last image: comments and their continuation sub-blocks.
  for (int k = 0; k < gif->ExtensionBlockCount; ++k) {
    const ExtensionBlock& e = gif->ExtensionBlocks[k];
    if (e.Function == COMMENT_EXT_FUNC_CODE || e.Function == CONTINUE_EXT_FUNC_CODE)
      result.comments.emplace_back(reinterpret_cast<const char*>(e.Bytes), std::size_t(e.ByteCount));
  }
  // The loop count sits in the sub-block after the application block, hence the look at k + 1 and
  // the loop ending one early. Its bytes are an id and then the count, low byte first: 0x40, 0x9C
  // gives 64 + 156 * 256 = 40000. If several such blocks exist, the last one wins.
  for (int i = 0; i < gif->ImageCount; ++i)
    for (int k = 0; k + 1 < gif->SavedImages[i].ExtensionBlockCount; ++k) {
      const ExtensionBlock& app = gif->SavedImages[i].ExtensionBlocks[k];
      const ExtensionBlock& data = gif->SavedImages[i].ExtensionBlocks[k + 1];
      if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
          std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount >= 3)
        result.loopCount = data.Bytes[1] | data.Bytes[2] << 8;
    }
  // This frees giflib's images and extension blocks, so everything in the result had to be copied
  // before.
  DGifCloseFile(gif, &error);
  return result;
}

}  // namespace gifjudge

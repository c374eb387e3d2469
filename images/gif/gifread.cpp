// Reading a GIF stream into a picture's frames, extensions, comment and loop settings.
#include <algorithm>
#include <cstring>

#include "images/gif/bytereader.h"
#include "images/gif/gifimage.h"
#include "images/gif/gifmessages.h"

namespace gif {

namespace {

// With fewer than six bytes left the header stays zeroed, matches nothing and ends in the unknown
// version error. Letters are compared in upper case, so "gif89a" is accepted as well.
int ReadVersion(ByteReader& reader) {
  char header[6] = {};
  if (reader.Left() >= 6) reader.Read(header, 6);
  auto upper = [](char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); };
  for (char& c : header) c = upper(c);
  if (std::memcmp(header, "GIF", 3) == 0) {
    if (std::memcmp(header + 3, "87A", 3) == 0) return 1;
    if (std::memcmp(header + 3, "89A", 3) == 0) return 2;
  }
  RaiseGIFError(msg::kUnknownVersion);
}

void ReadColorTable(ByteReader& reader, TGIFColorTable& table, int bits) {
  // Callers pass 1 to 8 bits, which gives 2 to 256 entries; 3 bits mean 8 entries, read from 24
  // bytes.
  table.count = 1 << bits;
  for (int i = 0; i < table.count; ++i) {
    std::uint8_t rgb[3];
    reader.Read(rgb, 3);
    table.colors[std::size_t(i)] = qRgb(rgb[0], rgb[1], rgb[2]);
  }
}

// Reads zero bytes up to the next separator; 0 at the end of the stream.
std::uint8_t SkipToSeparator(ByteReader& reader) {
  while (!reader.AtEnd()) {
    const std::uint8_t b = reader.Byte();
    if (b != 0) return b;
  }
  return 0;
}

// The separator after a block; ";" at the end of the stream.
std::uint8_t NextSeparator(ByteReader& reader) {
  const std::uint8_t separator = SkipToSeparator(reader);
  return separator == 0 ? ';' : separator;
}

}  // namespace

void TGIFImage::ReadScreen(ByteReader& reader) {
  logicalWidth = reader.Word();
  logicalHeight = reader.Word();
  const std::uint8_t packed = reader.Byte();
  const std::uint8_t background = reader.Byte();
  data_->aspectRatio = reader.Byte();
  // The low three bits give the table size and bits 4 to 6 the colour resolution, each stored one
  // less than its value. A packed byte of 0xF7 gives 8 for both, and its top bit announces a
  // global table of 256 entries.
  data_->tableBits = std::uint8_t((packed & 7) + 1);
  data_->colorResolution = std::uint8_t(((packed >> 4) & 7) + 1);
  if (packed & 0x80) {
    ReadColorTable(reader, data_->globalTable, data_->tableBits);
    // A background index past the table leaves backColor unset.
    if (background < data_->globalTable.count) backColor = data_->globalTable.colors[background];
  }
}

void TGIFImage::ReadExtension(ByteReader& reader, std::vector<TExtension>& collected) {
  const std::uint8_t label = reader.Byte();
  TExtension e;
  e.kind = KindOfLabel(label);
  if (e.kind == TExtensionKind::Unknown) e.unknownLabel = label;
  reader.Read(e.fixed.data(), std::size_t(FixedByteCount(e.kind)));
  // A size byte other than the block's own: giflib reads such a stream otherwise, or refuses it.
  const int count = FixedByteCount(e.kind);
  const int size = e.kind == TExtensionKind::GraphicControl ? 4 : count - 1;
  // A wrong size byte only marks the picture as damaged; reading goes on with the fixed count for
  // the kind.
  if (count > 0 && e.fixed[0] != size) dataCorrupted = true;
  if (e.kind != TExtensionKind::GraphicControl) e.subBlocks = reader.SubBlocks();
  // A graphic control block before plain text belongs to that text, so it must not reach the next
  // image. Comments collected so far go with it.
  if (e.kind == TExtensionKind::PlainText) collected.clear();
  // Blocks of unknown labels go with the frame they stand before, and are written back as read.
  if (e.kind == TExtensionKind::GraphicControl || e.kind == TExtensionKind::Comment ||
      e.kind == TExtensionKind::Unknown) {
    collected.push_back(std::move(e));
  } else if (e.IsLoopBlock()) {
    loopEnabled = true;
    // Larger counts are cut, so 40000 is kept as 30000.
    loopCount = std::min(e.LoopCount(), 30000);
  }
}

void TGIFImage::TakeComments(std::vector<TExtension>& collected) {
  for (const TExtension& e : collected) {
    if (e.kind != TExtensionKind::Comment) continue;
    // An empty line parts one comment block from the next: blocks "a" and "b" give "a", "", "b".
    if (!data_->comment.empty()) data_->comment.emplace_back();
    data_->comment.insert(data_->comment.end(), e.subBlocks.begin(), e.subBlocks.end());
  }
  // Blocks of other kinds are dropped here too, as no frame follows to carry them.
  collected.clear();
}

// Reads the header and screen, then alternates between runs of extensions and the image each run
// belongs to, until a ";" or the end of the data. Empty input leaves a fresh picture without
// frames.
void TGIFImage::ReadGIF(const QByteArray& bytes, bool decodeFirst) {
  NewGIFData();
  if (bytes.isEmpty()) return;
  ByteReader reader(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    std::size_t(bytes.size()));
  gifVersion = ReadVersion(reader);
  ReadScreen(reader);
  std::uint8_t separator = SkipToSeparator(reader);
  std::vector<TExtension> collected;
  while (separator != 0 && separator != ';' && !reader.AtEnd()) {
    while (separator == '!') {
      ReadExtension(reader, collected);
      separator = NextSeparator(reader);
    }
    if (separator == ',') {
      const int bits = data_->globalTable.Empty() ? 0 : ColorCountToBits(data_->globalTable.count);
      auto frame = std::make_unique<TGIFFrame>(this);
      // The frame joins the list only after it was read in full, so a failure here leaves just the
      // earlier frames.
      frame->ReadFrame(reader, std::move(collected), bits);
      frames_.push_back(std::move(frame));
      // The vector was moved from, so it is cleared to be surely empty for the next frame's
      // extensions.
      collected.clear();
      separator = NextSeparator(reader);
      if (separator != '!' && separator != ',' && separator != ';') {
        dataCorrupted = true;  // junk after the frame
        // Ends the loop without an error, which keeps the frames read so far.
        separator = 0;
      }
    } else if (data_->comment.empty() && !collected.empty()) {
      // Reached when extensions are followed by something other than an image, such as comments
      // just before the final ";". An unknown separator comes here first and raises on the next
      // round, when nothing is collected any more.
      TakeComments(collected);
    } else if (separator != 0 && separator != ';') {
      RaiseGIFError(msg::kStreamReadError);
    }
  }
  if (!frames_.empty()) {
    frameIndex_ = 0;
    if (decodeFirst) {
      try {
        frames_.front()->FrameBitmap();
      } catch (...) {
        // A first frame that cannot be decoded is removed before the error goes on, and the index
        // is set to match the frames that remain.
        frames_.erase(frames_.begin());
        frameIndex_ = frames_.empty() ? -1 : 0;
        throw;
      }
    }
  }
  Changed();
}

void TGIFFrame::ReadImageBlock(ByteReader& reader) {
  TGIFItem& item = MutableItem();
  frameLeft = reader.Word();
  frameTop = reader.Word();
  item.width = reader.Word();
  item.height = reader.Word();
  item.packed = reader.Byte();
  interlaced = (item.packed & 0x40) != 0;
  if (item.packed & 0x80) {
    item.tableBits = std::uint8_t((item.packed & 7) + 1);
    ReadColorTable(reader, item.table, item.tableBits);
    ownTable = true;
  } else {
    item.table = {};
  }
  // The minimum code size byte, the sub-blocks and the terminator, taken in one piece.
  std::vector<std::uint8_t>& coded = item.codedData;
  coded.clear();
  if (reader.AtEnd()) {
    corrupted = true;  // the stream ends at the descriptor
    return;
  }
  const std::uint8_t* const start = reader.Here();
  const std::size_t left = reader.Left();
  // Starts past the code size byte and hops from one length byte to the next. For 08 02 AA BB 00
  // it goes from 1 to 4, finds the zero length there and ends at 5, so all five bytes are copied.
  std::size_t end = 1;
  bool terminated = false;
  while (end < left) {
    const std::size_t length = start[end++];
    if (length == 0) {
      terminated = true;
      break;
    }
    if (length > left - end) {
      // The sub-block claims more bytes than are left, so what there is gets kept and the frame is
      // marked as cut below.
      end = left;
      break;
    }
    end += length;
  }
  // A stream that ends inside the sub-blocks or before their terminator is cut.
  if (!terminated) corrupted = true;
  coded.assign(start, start + end);
  reader.Skip(end);
}

void TGIFFrame::ReadFrame(ByteReader& reader, std::vector<TExtension> collected, int bits) {
  extensions = std::move(collected);
  ReadImageBlock(reader);
  // In tolerant mode a cut frame is kept with its corrupted flag set.
  if (corrupted && !GIFLoadTolerant) RaiseGIFError(msg::kStreamReadError);
  TGIFItem& item = MutableItem();
  if (!ownTable) {
    // The frame gets its own copy of the global table and bit count, so decoding can look at the
    // item alone. This must come before the check for a missing table.
    item.table = owner_->data_->globalTable;
    item.tableBits = std::uint8_t(bits);
  }
  if (item.table.Empty() && item.width > 0 && item.height > 0) RaiseGIFError(msg::kNoColorTable);
  ApplyControlBlocks();
}

// With several control blocks the last one decides the key index and disposal, while the longest
// delay wins. Delays come in hundredths of a second, so 5 and 20 give 200 ms. A packed byte of
// 0x09 sets the key index and gives disposal 2.
void TGIFFrame::ApplyControlBlocks() {
  delayMs = 0;
  for (TExtension& e : extensions) {
    if (e.kind != TExtensionKind::GraphicControl) continue;
    if (e.Packed() & 1)
      keyIndex = e.TransparentIndex();
    else
      keyIndex.reset();
    delayMs = std::max<std::uint32_t>(std::uint32_t(e.Delay()) * 10, delayMs);
    disposal = (e.Packed() >> 2) & 7;
  }
}

}  // namespace gif

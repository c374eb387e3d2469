// Writing a picture as a GIF stream.
#include <QIODevice>
#include <algorithm>
#include <cstring>

#include "images/gif/gifimage.h"
#include "images/gif/gifmessages.h"

namespace gif {

namespace {

class ByteWriter {
 public:
  void Byte(int b) { bytes_.append(char(b)); }
  // A number that does not fit 16 bits is refused rather than cut.
  void Word(int w) {
    if (w < 0 || w > 0xFFFF) RaiseGIFError(msg::kSizeOver16Bits);
    Byte(w & 0xFF);
    Byte((w >> 8) & 0xFF);
  }
  void Bytes(const void* data, std::size_t size) {
    bytes_.append(static_cast<const char*>(data), qsizetype(size));
  }
  // A table padded with black to the 2^bits entries its packed byte announces.
  void Table(const TGIFColorTable& table, int bits) {
    // A table of 5 colours with bits 3 gives 8 entries, so 24 bytes.
    for (int i = 0; i < 1 << bits; ++i) {
      const QRgb c = i < table.count ? table.colors[std::size_t(i)] : 0;
      Byte(qRed(c));
      Byte(qGreen(c));
      Byte(qBlue(c));
    }
  }
  // Every line as sub-blocks of at most 255 bytes (a longer line goes on in further ones);
  // empty lines are skipped; then the terminator.
  void SubBlocks(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      for (std::size_t at = 0; at < line.size(); at += 255) {
        // Each piece is preceded by its length byte: a 300-byte line becomes sub-blocks of 255 and
        // 45.
        const std::size_t n = std::min<std::size_t>(255, line.size() - at);
        Byte(int(n));
        Bytes(line.data() + at, n);
      }
    Byte(0);
  }
  QByteArray& Result() { return bytes_; }

 private:
  QByteArray bytes_;
};

void WriteExtensions(ByteWriter& out, const std::vector<TExtension>& extensions) {
  for (const TExtension& e : extensions) {
    out.Byte(0x21);
    out.Byte(e.Label());
    out.Bytes(e.fixed.data(), std::size_t(FixedByteCount(e.kind)));
    // A graphic control gets neither sub-blocks nor a terminator here, so its fixed bytes must
    // make up the rest of the block.
    if (e.kind != TExtensionKind::GraphicControl) out.SubBlocks(e.subBlocks);
  }
}

}  // namespace

QByteArray TGIFImage::Encode() {
  if (frames_.empty()) RaiseGIFError(msg::kNoDataToWrite);
  // Comes before the frame loop, which copies each frame's codedData into the stream as it stands.
  EncodeFrames(false);
  // Comment extensions belong to 89a, so a comment raises the version, and the picture keeps the
  // raised value after the call.
  if (!data_->comment.empty()) gifVersion = 2;
  ByteWriter out;
  out.Bytes("GIF", 3);
  out.Bytes(gifVersion == 2 ? "89a" : "87a", 3);

  out.Word(logicalWidth);
  out.Word(logicalHeight);
  const TGIFColorTable& global = data_->globalTable;
  const int globalBits = global.Empty() ? 0 : BitsForCount(global.count);
  const int imageBits = std::clamp<int>(data_->tableBits, 1, 8);
  out.Byte(global.Empty() ? 0 : 0x80 + (globalBits - 1) * 16 + imageBits - 1);
  // No background colour, or one the global table lacks, gives -1 and is written as index 0.
  const int background = backColor ? global.IndexOf(*backColor) : -1;
  out.Byte(std::max(background, 0));
  out.Byte(data_->aspectRatio);
  if (!global.Empty()) out.Table(global, globalBits);

  if (loopEnabled && frames_.size() >= 2) {
    // Sixteen bytes: the extension header, the 11-byte application name, then sub-block length 3
    // and its first byte 1. The loop count fills the other two bytes, and the zero ends the block.
    out.Bytes("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    out.Word(loopCount);
    out.Byte(0);
  }
  for (const auto& frame : frames_) {
    // Extensions go ahead of the image descriptor because a graphic control applies to the image
    // that follows it.
    WriteExtensions(out, frame->extensions);
    const TGIFItem& item = frame->Item();
    out.Byte(',');
    out.Word(frame->frameLeft);
    out.Word(frame->frameTop);
    out.Word(frame->Width());
    out.Word(frame->Height());
    const int bits = BitsForCount(item.table.count);
    // An interlaced frame with its own 16-colour table has bits 4 and gives 0x83 | 0x40 = 0xC3.
    // Without its own table the size field stays 0.
    out.Byte((frame->ownTable ? 0x80 + bits - 1 : 0) | (frame->interlaced ? 0x40 : 0));
    if (frame->ownTable) out.Table(item.table, bits);
    // The coded data already carries its minimum code size byte, sub-block lengths and terminator,
    // so no framing is added.
    out.Bytes(item.codedData.data(), item.codedData.size());
  }
  if (!data_->comment.empty()) {
    out.Byte(0x21);
    out.Byte(0xFE);
    out.SubBlocks(data_->comment);
  }
  out.Byte(';');
  return std::move(out.Result());
}

void TGIFImage::WriteGIF(QIODevice& stream, bool withSize) {
  // Encoding the whole picture in memory first means that an error raised there comes before
  // anything reaches the stream, and that the length is known for the prefix.
  const QByteArray bytes = Encode();
  if (withSize) {
    const std::uint32_t size = std::uint32_t(bytes.size());
    // Least significant byte first, not counting the prefix itself: 300 bytes give 2C 01 00 00.
    const char prefix[4] = {char(size), char(size >> 8), char(size >> 16), char(size >> 24)};
    stream.write(prefix, 4);
  }
  stream.write(bytes);
}

}  // namespace gif

/*
 * Maps extension labels to kinds and reads or writes the fields held in a block's bytes; the
 * kind's number is the index into both tables here.
 */
#include "images/gif/gifextension.h"

#include <cstring>

namespace gif {

namespace {
const std::uint8_t kLabels[] = {0xF9, 0x01, 0xFF, 0xFE};
}

TExtensionKind KindOfLabel(std::uint8_t label) {
  for (int kind = 0; kind < 4; ++kind)
    if (kLabels[kind] == label) return TExtensionKind(kind);
  return TExtensionKind::Unknown;
}

int FixedByteCount(TExtensionKind kind) {
  static const int kCounts[] = {6, 13, 12, 0, 0};
  return kCounts[int(kind)];
}

std::uint8_t TExtension::Label() const {
  return kind == TExtensionKind::Unknown ? unknownLabel : kLabels[int(kind)];
}

bool TExtension::IsLoopBlock() const {
  if (kind != TExtensionKind::Application || subBlocks.empty()) return false;
  // The first fixed byte is the block size, so the 11 characters of the name start at index 1.
  const bool knownId = std::memcmp(fixed.data() + 1, "NETSCAPE2.0", 11) == 0 ||
                       std::memcmp(fixed.data() + 1, "ANIMEXTS1.0", 11) == 0;
  const std::string& block = subBlocks.front();
  return knownId && block.size() >= 3 && block[0] == 1;
}

// Call it only when IsLoopBlock holds, which guarantees the three bytes. Bytes 1, 5, 0 give 5.
int TExtension::LoopCount() const {
  const std::string& block = subBlocks.front();
  return std::uint8_t(block[1]) | std::uint8_t(block[2]) << 8;
}

void TExtension::SetDelay(int hundredths) {
  fixed[2] = std::uint8_t(hundredths);
  fixed[3] = std::uint8_t(hundredths >> 8);
}

TExtension TExtension::NewGraphicControl() {
  TExtension e;
  e.kind = TExtensionKind::GraphicControl;
  e.fixed[0] = 4;
  return e;
}

}  // namespace gif

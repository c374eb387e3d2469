#pragma once
// An extension block as kept in memory: its kind, its fixed bytes (block size byte and up to 12
// more; a graphic control block also keeps its terminator) and its sub-blocks. A block of an
// unknown label keeps the label and its sub-blocks, to be written back as read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gif {

enum class TExtensionKind : std::uint8_t {
  GraphicControl = 0,
  PlainText = 1,
  Application = 2,
  Comment = 3,
  Unknown = 4
};

// The kind of a label in a stream.
TExtensionKind KindOfLabel(std::uint8_t label);
// The number of fixed bytes after the label.
int FixedByteCount(TExtensionKind kind);

struct TExtension {
  TExtensionKind kind = TExtensionKind::Comment;
  std::vector<std::string> subBlocks;
  std::array<std::uint8_t, 13> fixed{};
  std::uint8_t unknownLabel = 0;  // the label of an Unknown block

  std::uint8_t Label() const;

  // An application block "NETSCAPE2.0" or "ANIMEXTS1.0" whose first sub-block starts with 1.
  bool IsLoopBlock() const;
  // The repeat count of a loop block.
  int LoopCount() const;

  // Graphic control fields.
  std::uint8_t& Packed() { return fixed[1]; }
  int Delay() const { return fixed[2] | fixed[3] << 8; }
  void SetDelay(int hundredths);
  int TransparentIndex() const { return fixed[4]; }

  static TExtension NewGraphicControl();
};

}  // namespace gif

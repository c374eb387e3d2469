#pragma once
// An extension block as kept in memory: its kind, its fixed bytes (block size byte and up to 12
// more; a graphic control block also keeps its terminator) and its sub-blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gif {

enum class TExtensionKind : std::uint8_t { GraphicControl = 0, PlainText = 1, Application = 2, Comment = 3 };

// The label of each kind in a stream.
std::uint8_t ExtensionLabel(TExtensionKind kind);
// The number of fixed bytes after the label.
int FixedByteCount(TExtensionKind kind);

struct TExtension {
  TExtensionKind kind = TExtensionKind::Comment;
  std::vector<std::string> subBlocks;
  std::array<std::uint8_t, 13> fixed{};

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

#pragma once
// Entry point of the style builder as a sub-dialog of the block, font and object dialogs: it
// opens on its property page with the caller's presets and gives back the declaration list.
#include <string>

struct TStyleSubDialog {
  enum class TCaller { Block, Font, Object };
  TCaller Caller = TCaller::Block;
  std::string TagText;  // shown in the element box ("H2", "span", "OBJECT", or "")
  // Block dialog: the alignment index (0 = default), taken back when a style was made.
  int AlignIndex = 0;
  // Font dialog: colour, face and size in points (0 = none), taken back when a style was made.
  std::string Color;
  std::string FontName;
  int FontSize = 0;
  // The declarations; empty after Cancel.
  std::string StyleText;
};

// Runs the builder modally; true when it gave a non-empty declaration list (the caller's CSS box
// is then ticked). Updates the caller's fields as described above.
bool RunStyleSubDialog(TStyleSubDialog& request);

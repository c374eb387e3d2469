#include "editor/control/blockclip.h"

bool DecodeClipboardBlock(std::string_view data, TCodeSelectionMode& mode, std::string& text) {
  if (data.size() < 2) return false;
  auto modeByte = static_cast<unsigned char>(data[0]);
  if (modeByte > smColumn) return false;
  // The text ends at the last zero; a zero inside it is part of the text.
  const size_t end = data.rfind('\0');
  if (end == std::string_view::npos || end == 0) return false;
  mode = static_cast<TCodeSelectionMode>(modeByte);
  text = data.substr(1, end - 1);
  return true;
}

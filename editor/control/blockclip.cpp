#include "editor/control/blockclip.h"

bool DecodeClipboardBlock(std::string_view data, TCodeSelectionMode& mode, std::string& text) {
  if (data.size() < 2) return false;
  auto modeByte = static_cast<unsigned char>(data[0]);
  if (modeByte > smColumn) return false;
  size_t end = data.find('\0', 1);
  if (end == std::string_view::npos) return false;
  mode = static_cast<TCodeSelectionMode>(modeByte);
  text = data.substr(1, end - 1);
  return true;
}

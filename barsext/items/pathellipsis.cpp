/*
 * Tries ever shorter candidates, measuring each with the caller's width function, and returns the
 * first that fits. The folder is shortened first and the name only when no folder text is left.
 */
#include "barsext/items/pathellipsis.h"

namespace {

const std::string kEllipsis = "...";

// The longest start of `text` that fits with the ellipsis after it, and the ellipsis.
std::string CutEnd(const std::string& text, int maxWidth, const TTextWidth& width) {
  for (size_t n = text.size(); n > 0; --n) {
    const std::string candidate = text.substr(0, n) + kEllipsis;
    if (width(candidate) <= maxWidth) return candidate;
  }
  // Returned even when the ellipsis alone is too wide.
  return kEllipsis;
}

}  // namespace

std::string ShortenPathText(const std::string& text, int maxWidth, const TTextWidth& width) {
  if (width(text) <= maxWidth) return text;
  const size_t slash = text.find_last_of("\\/");
  if (slash == std::string::npos) return CutEnd(text, maxWidth, width);
  const std::string folder = text.substr(0, slash), name = text.substr(slash);
  // Testing before the decrement lets the unsigned n reach 0. "C:\docs\a.txt" is tried as
  // "C:\docs...\a.txt", then "C:\doc...\a.txt", down to "...\a.txt".
  for (size_t n = folder.size() + 1; n-- > 0;) {
    const std::string candidate = folder.substr(0, n) + kEllipsis + name;
    if (width(candidate) <= maxWidth) return candidate;
  }
  return CutEnd(kEllipsis + name, maxWidth, width);
}

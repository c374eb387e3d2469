#include "images/gif/heldrows.h"

#include <algorithm>

#include "images/gif/gifframe.h"

namespace gif {

// Codes are at least 3 bits wide, and a code gives at most one pixel more than the codes read
// before it, and never more than 4097.
std::uint64_t MostPixels(std::uint64_t codedBytes) {
  const std::uint64_t codes = codedBytes * 8 / 3;
  return codes * std::min<std::uint64_t>(codes + 1, 4097);
}

pictures::THeldRows CutToHeldRows(TGIFFrame& frame, std::uint64_t keepPixels) {
  const TGIFItem& item = frame.Item();
  const std::uint64_t claimed =
      std::uint64_t(std::max(item.width, 0)) * std::uint64_t(std::max(item.height, 0));
  if (claimed <= keepPixels) return pictures::THeldRows::All;
  const int rows = frame.RowsHeld();
  if (rows >= item.height) return pictures::THeldRows::All;
  if (rows == 0 || frame.interlaced) return pictures::THeldRows::None;
  frame.MutableItem().height = rows;
  return pictures::THeldRows::Cut;
}

}  // namespace gif

#include "images/gif/heldrows.h"

#include <algorithm>

#include "images/gif/gifimage.h"

namespace gif {

// Codes are at least 3 bits wide, and a code gives at most one pixel more than the codes read
// before it, and never more than 4097.
std::uint64_t MostPixels(std::uint64_t codedBytes) {
  const std::uint64_t codes = codedBytes * 8 / 3;
  return codes * std::min<std::uint64_t>(codes + 1, 4097);
}

namespace {

std::uint64_t ClaimedPixels(const TGIFItem& item) {
  return std::uint64_t(std::max(item.width, 0)) * std::uint64_t(std::max(item.height, 0));
}

}  // namespace

pictures::THeldRows CutToHeldRows(TGIFImage& picture, std::uint64_t keepPixels) {
  std::uint64_t claimed = 0;
  for (int i = 0; i < picture.FrameCount(); ++i)
    claimed += ClaimedPixels(picture.FrameAt(i).Item());
  if (claimed <= keepPixels) return pictures::THeldRows::All;
  pictures::THeldRows result = pictures::THeldRows::All;
  for (int i = 0; i < picture.FrameCount(); ++i) {
    TGIFFrame& frame = picture.FrameAt(i);
    const TGIFItem& item = frame.Item();
    const std::uint64_t pixels = MostPixels(item.codedData.size());
    if (pixels >= ClaimedPixels(item)) continue;
    const std::uint64_t width = std::uint64_t(item.width);
    const std::uint64_t rows = (pixels + width - 1) / width;
    if (rows == 0 || frame.interlaced) return pictures::THeldRows::None;
    frame.MutableItem().height = int(rows);
    result = pictures::THeldRows::Cut;
  }
  return result;
}

}  // namespace gif

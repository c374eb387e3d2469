// The picture formats this library reads with classes of its own.
#include "images/gif/gifimage.h"
#include "images/picture/formats.h"
#include "images/png/pngpicture.h"

namespace pictures {

void RegisterBuiltInFormats() {
  png::RegisterPngFormat();
  gif::RegisterGifFormat();
}

}  // namespace pictures

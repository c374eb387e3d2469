#include "bars/window/backingpages.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include "platform/memory/hugepages.h"

void TBackingPages::BeforePaint(const QWidget& window) {
  QBackingStore* store = window.isWindow() ? window.backingStore() : nullptr;
  const auto* image = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
  if (!image || (image->constBits() == bits_ && image->sizeInBytes() == bytes_)) return;
  bits_ = image->constBits();
  bytes_ = image->sizeInBytes();
  // Populating writes nothing the paint would see. A store in memory used before (not shared
  // with the server) has its pages already.
  PopulateFreshPages(const_cast<uchar*>(bits_), static_cast<std::size_t>(bytes_));
}

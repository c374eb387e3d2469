// A caption far longer than any screen: the kit draws what can be shown, without an image of the
// text's whole extent.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <atomic>
#include <cstddef>

#include "look/dc.h"
#include "look/drawtextflags.h"
#include "look/textcache.h"
#include "tests/look/fixture.h"
#include "tests/support/sanitized.h"
#include "tests/support/test_fonts.h"

#ifdef BP_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}
#endif

// The largest block asked of the allocator since the last look; every allocation of this
// program passes here.
namespace {

std::atomic<size_t> largestBlock{0};

void Note(size_t size) {
  size_t seen = largestBlock.load(std::memory_order_relaxed);
  while (size > seen && !largestBlock.compare_exchange_weak(seen, size)) {
  }
}

}  // namespace

#ifdef BP_ADDRESS_SANITIZER
// The sanitizer's allocator cannot be replaced; it tells a hook of every block instead.
static const int kAllocationsNoted = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t size) { Note(size); }, nullptr);
#else
extern "C" {
void* malloc(size_t size) {
  Note(size);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Note(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  Note(size);
  return __libc_realloc(block, size);
}
}
#endif

namespace {

using LookBigInput = TClassicPaletteTest;

// A caption of a megabyte shows its start; one of ten goes past what Qt lays out (2^23 pixels)
// and is only held to the allocation.
TEST_F(LookBigInput, AHugeCaptionAllocatesAtMostAScreenSizedImage) {
  for (const int megabytes : {1, 10}) {
    SCOPED_TRACE(megabytes);
    const QString caption = QString(megabytes << 20, QChar(u'ж'));
    QImage image(400, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TDC dc(painter);
      QFont font(testfonts::Proportional());
      font.setPixelSize(11);
      dc.SetFont(font);
      // The caption's place as a menu or a button gives it: its whole extent, measured first.
      constexpr unsigned kFlags = DT_SINGLELINE | DT_VCENTER;
      TRect rect{2, 2, 2, 24};
      dc.DrawText(caption, rect, kFlags | DT_CALCRECT, clBlack);
      rect.Bottom = 24;
      ASSERT_GT(rect.Width(), image.width());
      largestBlock = 0;
      dc.DrawText(caption, rect, kFlags, clBlack);
      const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
      EXPECT_LE(largestBlock.load(), size_t(screen.width()) * screen.height() * 4);
    }
    bool drawn = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < 100; ++x) drawn = drawn || image.pixel(x, y) != QColor(Qt::white).rgb();
    if (megabytes == 1) {
      EXPECT_TRUE(drawn) << "its start shows";
    }
  }
}

}  // namespace

// A page of a size a user may receive or grow by accident, loaded in a fresh process of the test
// program: its memory stays near the file's size.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "platform/files/files.h"
#include "shellapi/myedit.h"
#include "tests/support/fresh_child.h"
#include "tests/support/proc_status.h"
#include "tests/support/sanitized.h"
#include "tests/support/test_env.h"

#ifdef BP_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace {

constexpr long kPageMb = 48;

#ifdef BP_ADDRESS_SANITIZER
// The sanitizer keeps freed blocks in quarantine and adds its shadow memory, so the process's
// figures say little: its allocator's count of the bytes in use is measured instead.
// Noted as each block is freed (still counted then) and at each look.
std::atomic<size_t> peakInUse{0};

size_t NoteInUse() {
  const size_t inUse = __sanitizer_get_current_allocated_bytes();
  size_t seen = peakInUse.load(std::memory_order_relaxed);
  while (inUse > seen && !peakInUse.compare_exchange_weak(seen, inUse)) {
  }
  return inUse;
}

const int kInUseNoted = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { NoteInUse(); }, [](const volatile void*) { NoteInUse(); });

long InUseKb() { return static_cast<long>(NoteInUse() >> 10); }
long PeakKb() {
  NoteInUse();
  return static_cast<long>(peakInUse.load() >> 10);
}
#else
long InUseKb() { return StatusKb("VmRSS:"); }
long PeakKb() { return StatusKb("VmHWM:"); }
#endif

// Lines of HTML of about 100 bytes, CR LF ended, written a line at a time.
std::string WritePage(const std::string& folder) {
  const std::string path = folder + "big.html";
  std::ofstream out(files::ToNative(path), std::ios::binary);
  const std::string line =
      "<p class=\"note\">Some text of a page, <a href=\"other.html\">a link</a> and more.</p>\r\n";
  for (long written = 0; written < (kPageMb << 20); written += static_cast<long>(line.size()))
    out << line;
  return path;
}

TEST(BigInput, AHugePageLoadsInMemoryNearItsSize) {
  // The page is written and read in the fresh process only.
  const std::string failure = freshchild::RunStep(1, []() -> std::string {
    const std::string path = WritePage(testenv::FreshDir("big-page"));
    const long before = InUseKb();
    TMyEdit page;
    const bool loaded = page.Document().Load(path, false);
    const long peakMb = (PeakKb() - before) >> 10;
    const long keptMb = (InUseKb() - before) >> 10;
    DeleteFile(path);
    if (!loaded) return "not loaded";
    std::string text;
    // The file's bytes as read (to write them back unchanged), the text's block, and the line
    // records; while loading, the text once more.
    if (peakMb > 4 * kPageMb) text += "peak grew by " + std::to_string(peakMb) + " MB; ";
    if (keptMb > 3 * kPageMb) text += "kept " + std::to_string(keptMb) + " MB";
    return text;
  });
  EXPECT_EQ(failure, "");
}

}  // namespace

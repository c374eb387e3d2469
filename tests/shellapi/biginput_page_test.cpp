// A page of a size a user may receive or grow by accident, loaded in a fresh process of the test
// program: its memory stays near the file's size.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "shellapi/myedit.h"
#include "tests/support/fresh_child.h"
#include "tests/support/proc_status.h"
#include "tests/support/test_env.h"

namespace {

constexpr long kPageMb = 48;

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
    const long before = StatusKb("VmRSS:");
    TMyEdit page;
    const bool loaded = page.Document().Load(path, false);
    const long peakMb = (StatusKb("VmHWM:") - before) >> 10;
    const long keptMb = (StatusKb("VmRSS:") - before) >> 10;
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

// A page an in-place save left cut, recognised as its own by the save's record when the file's
// identity changed since (its disk mounted again): offered back, while another file at that path
// is not; and the shapes a stopped save leaves, told by the record's block prints from other
// texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/files/files.h"
#include "platform/files/keptcopies.h"
#include "platform/files/keptrecord.h"
#include "platform/files/writefailure.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/kept_cut.h"
#include "tests/support/test_env.h"

namespace {

// Text that differs from block to block, as pages do.
std::string Text(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(size, ' ');
  for (char& c : text) c = static_cast<char>('a' + random() % 26);
  return text;
}

constexpr size_t kPage = 4096;

TEST(NothingDroppedKeptCut, ACutPageOnADiskMountedAgainIsOfferedBackAndAnotherFileIsNot) {
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another file written there since" : "the page as the save left it");
    const std::string source = files::ToNative(testenv::FreshDir("nothingdropped-source"));
    const std::string dir = testenv::FreshDir("nothingdropped-disk");
    testenv::FuseDisk disk = testenv::FuseDisk::Bind(dir, source);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string page = dir + "page.html";
    const std::string old = Text(3 * kPage + 100, 1), meant = Text(2 * kPage + 50, 2);
    ASSERT_TRUE(WriteFileBytes(page, old));
    ASSERT_TRUE(testenv::LeaveCutSave(files::ToNative(page), meant, meant.size()));
    const std::string cut = testenv::Slurp(page);
    ASSERT_EQ(cut, meant + old.substr(meant.size()));

    const files::FileStamp before = files::StampOf(page);
    ASSERT_TRUE(disk.MountAgain()) << disk.Why();
    ASSERT_NE(files::StampOf(page).device, before.device);
    if (another) {
      ASSERT_TRUE(WriteFileBytes(page, Text(cut.size(), 3)));
    }
    const std::string there = testenv::Slurp(page);
    const files::TKeptCopy kept = files::CheckKeptCopy(page);
    EXPECT_EQ(kept.kind, another ? files::KeptKind::Other : files::KeptKind::Cut);
    EXPECT_EQ(testenv::Slurp(files::FromNative(kept.copy)), old);
    if (another) {
      EXPECT_EQ(testenv::Slurp(page), there);
    } else {
      ASSERT_TRUE(files::PutBackKeptCopy(page)) << files::LastWriteFailure();
      EXPECT_EQ(testenv::Slurp(page), old);
    }
  }
}

// The new text in a file of its own, printed as a save prints it.
struct TSaved {
  std::string old, meant;
  fileio::TKeptRecord record;
};

TSaved Saved(size_t oldSize, size_t meantSize) {
  TSaved saved{Text(oldSize, 7), Text(meantSize, 8), {}};
  saved.record.before = fileio::PrintOfBytes(saved.old);
  saved.record.meant = fileio::PrintOfBytes(saved.meant, &saved.record.meantBlocks);
  return saved;
}

int Memory(const std::string& bytes) {
  const int fd = memfd_create("bp-nothingdropped", MFD_CLOEXEC);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  return fd;
}

bool Cut(const TSaved& saved, const std::string& file) {
  const int page = Memory(file), copy = Memory(saved.old);
  const bool cut = fileio::CutByTheWrite(page, copy, saved.record);
  close(page);
  close(copy);
  return cut;
}

// Where a stopped save got (a page's end, or all of the new text with the old tail not cut):
// the file is its own; a text that only looks alike is not.
TEST(NothingDroppedKeptCut, TheRecordTellsWhereTheSaveStoppedFromOtherTexts) {
  struct Row {
    const char* name;
    size_t oldSize, meantSize;
  };
  const Row rows[] = {
      {"shorter new text", 5 * kPage + 10, 3 * kPage + 7},
      {"longer new text", 3 * kPage + 7, 5 * kPage + 10},
      {"small page", 900, 700},
      // Over 16 MiB the blocks are larger than a page: a stop inside one is still told.
      {"large page", (size_t(17) << 20) + 3, (size_t(17) << 20) + 5000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TSaved saved = Saved(row.oldSize, row.meantSize);
    const std::string& old = saved.old;
    const std::string& meant = saved.meant;
    const auto stoppedAt = [&](size_t reached) {
      return meant.substr(0, reached) + (reached < old.size() ? old.substr(reached) : "");
    };
    // An odd page's end, inside a block where blocks are larger than a page.
    const size_t pages = meant.size() / kPage;
    for (size_t reached : {3 * kPage, (2 * (pages / 4) + 1) * kPage, (pages - 1) * kPage}) {
      if (reached > 0 && reached < meant.size()) {
        EXPECT_TRUE(Cut(saved, stoppedAt(reached))) << "stopped at " << reached;
      }
    }
    EXPECT_TRUE(Cut(saved, stoppedAt(meant.size()))) << "the old tail not cut";

    std::string changed = stoppedAt(meant.size());
    changed[changed.size() - 1] ^= 1;  // another program's change after the stop
    EXPECT_FALSE(Cut(saved, changed));
    EXPECT_FALSE(Cut(saved, Text(stoppedAt(meant.size()).size(), 9)));  // another file there
    EXPECT_FALSE(Cut(saved, meant.substr(0, meant.size() / 2)));        // shorter than both
  }
  // A record of an older run has no block prints: it tells nothing.
  TSaved older = Saved(3 * kPage, 2 * kPage);
  older.record.meantBlocks = {};
  EXPECT_FALSE(Cut(older, older.meant + older.old.substr(older.meant.size())));
}

}  // namespace

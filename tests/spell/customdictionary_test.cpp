/*
 * Tests the user dictionary both in memory and as a file. In memory, a hash table of slots points
 * into a pool of text records; a save writes the banner, four counts, the slots and the pool. The
 * helpers build the same bytes by hand, to compare with a saved file or to feed in a prepared or
 * damaged one. Many tests keep the dictionary in an inner block because its destructor saves
 * pending changes, so the file may be read only after the block ends.
 */
#include "spell/dictionaries/customdictionary.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "spell/dictionaries/banner.h"
#include "spell/support/filebytes.h"
#include "tests/support/test_env.h"

namespace {

std::string Int32(int32_t v) {
  std::string s;
  spellfile::PutInt32(s, v);
  return s;
}

// The header takes 121 bytes: the 119 of the banner and two closing ones. The offsets in the
// damaged file test build on this length.
std::string Header() { return spellfile::UserBanner() + '\0' + '\x1A'; }

// A file of the given counts, slots and pool.
std::string FileOf(std::vector<int32_t> counts, const std::vector<int32_t>& slots,
                   const std::string& pool) {
  // The slot count and the pool length each stand directly before their data. The counts are
  // passed separately from the slots and pool, so a test can make them disagree.
  std::string out = Header();
  for (int32_t c : counts) out += Int32(c);
  out += Int32(static_cast<int32_t>(slots.size()));
  for (int32_t s : slots) out += Int32(s);
  out += Int32(static_cast<int32_t>(pool.size()));
  return out + pool;
}

// A slot holds 0 when empty, -1 when deleted, and otherwise the pool offset of a word. That offset
// points past the record's type letter, so a real one is at least 1 and cannot be mistaken for an
// empty slot.
std::vector<int32_t> SlotsWith(int32_t size, int32_t index, int32_t ref) {
  std::vector<int32_t> slots(static_cast<size_t>(size), 0);
  slots[static_cast<size_t>(index)] = ref;
  return slots;
}

// An ignored word is stored as the letter I, the word and a NUL, five bytes here. An auto-correct
// pair starts with A and has a NUL after the word and another after the replacement.
const std::string kAbcPool = std::string("Iabc") + '\0';

}  // namespace

TEST(CustomDictionaryTest, BannerLengths) {
  EXPECT_EQ(spellfile::UserBanner().size(), 119u);
  EXPECT_EQ(spellfile::MainBanner().size(), 123u);
}

// The hash depends on the table size: abc belongs in slot 241 of 251 but in 395 of 509, so growing
// the table means placing each word again. The largest 32-bit size stays as it is instead of
// overflowing.
TEST(CustomDictionaryTest, HashTable) {
  struct Case {
    const char* word;
    int32_t size;
    int32_t hash;
  };
  for (const Case& c :
       {Case{"abc", 251, 241}, Case{"abc", 509, 395}, Case{"a", 251, 97}, Case{"", 251, 0}})
    EXPECT_EQ(TCustomDictionary::Hash(c.word, c.size), c.hash) << c.word << " " << c.size;
  EXPECT_EQ(TCustomDictionary::NextHashSize(0), 251);
  EXPECT_EQ(TCustomDictionary::NextHashSize(251), 509);
  EXPECT_EQ(TCustomDictionary::NextHashSize(2147483647), 2147483647);
}

// With 62 words, 4 * 62 = 248 is still below 251. The 63rd would make 252, so the table goes to
// 509, and the words placed earlier must still be found there.
TEST(CustomDictionaryTest, TableGrowsBeforeAQuarterIsFull) {
  TCustomDictionary d;
  EXPECT_EQ(d.HashSize(), 0);
  for (int i = 1; i <= 63; ++i) {
    ASSERT_TRUE(d.AddIgnore("w" + std::to_string(i)));
    EXPECT_EQ(d.HashSize(), i < 63 ? 251 : 509) << i;
  }
  for (int i = 1; i <= 63; ++i) EXPECT_TRUE(d.IsIgnored("w" + std::to_string(i)));
}

TEST(CustomDictionaryTest, EmptyFileIs145Bytes) {
  std::string name = testenv::FreshDir("cd_empty") + "user.adu";
  {
    TCustomDictionary d;
    ASSERT_TRUE(d.SetFilename(name));
    // With no file under the name yet, this gives an empty dictionary that already counts as
    // modified, so the end of the block writes it: 121 + 16 + 4 + 4 = 145 bytes, with no slots and
    // no pool.
    d.SetLoaded(true);
    EXPECT_TRUE(d.Modified());
  }
  EXPECT_EQ(testenv::Slurp(name), FileOf({0, 0, 0, 0}, {}, ""));
  EXPECT_EQ(testenv::Slurp(name).size(), 145u);
}

TEST(CustomDictionaryTest, FileHoldingAbcIs1154Bytes) {
  std::string name = testenv::FreshDir("cd_abc") + "user.adu";
  {
    TCustomDictionary d;
    ASSERT_TRUE(d.SetFilename(name));
    ASSERT_TRUE(d.AddIgnore("abc"));
    EXPECT_EQ(d.Used(), 5);
  }
  std::string bytes = testenv::Slurp(name);
  EXPECT_EQ(bytes.size(), 1154u);
  // The size is 121 for the header, 16 for the counts, 4 for the slot count, 4 * 251 for the
  // slots, 4 for the pool length and 5 for the pool, 1154 in all. Slot 241 is the home of abc, and
  // its reference 1 skips the letter I.
  EXPECT_EQ(bytes, FileOf({1, 0, 0, 1}, SlotsWith(251, 241, 1), kAbcPool));

  TCustomDictionary again;
  ASSERT_TRUE(again.SetFilename(name));
  EXPECT_TRUE(again.IsIgnored("abc"));
  // Reading a file must not mark the dictionary as changed. An index past the last word gives an
  // empty string.
  EXPECT_FALSE(again.Modified());
  EXPECT_EQ(again.GetIgnoreWord(0), "abc");
  EXPECT_EQ(again.GetIgnoreWord(1), "");
}

// A word can be in one list only, so an excluded or auto-corrected word cannot be ignored as well.
// Case counts: Word and word are different entries. An empty word is refused.
TEST(CustomDictionaryTest, AddRules) {
  TCustomDictionary d;
  ASSERT_TRUE(d.AddExclude("word"));
  ASSERT_TRUE(d.AddAutoCorrect("teh", "the"));
  struct Case {
    const char* word;
    bool added;
  };
  for (const Case& c :
       {Case{"word", false}, Case{"teh", false}, Case{"", false}, Case{"Word", true}})
    EXPECT_EQ(d.AddIgnore(c.word), c.added) << c.word;
  EXPECT_TRUE(d.IsIgnored("Word"));
  EXPECT_FALSE(d.IsIgnored("word"));
  EXPECT_TRUE(d.IsExcluded("word"));
  std::string r;
  EXPECT_TRUE(d.GetAutoCorrect("teh", r));
  EXPECT_EQ(r, "the");
  // A replacement may have up to 200 characters, while a word of 300 is accepted.
  EXPECT_FALSE(d.AddAutoCorrect(std::string(300, 'x'), std::string(201, 'y')));
  EXPECT_TRUE(d.AddAutoCorrect(std::string(300, 'x'), std::string(200, 'y')));
  EXPECT_EQ(d.GetAutoCorrectCount(), 2);
  std::string word;
  // Index 2 is past the two pairs. Since r still holds "the", the check also shows that the call
  // empties its outputs.
  d.GetAutoCorrectPair(2, r, word);
  EXPECT_EQ(word + r, "");
}

// The memory keeps the removed record; the file holds only the live one.
TEST(CustomDictionaryTest, ReAddAfterRemoveWritesOneRecord) {
  std::string name = testenv::FreshDir("cd_readd") + "user.adu";
  {
    TCustomDictionary d;
    ASSERT_TRUE(d.SetFilename(name));
    ASSERT_TRUE(d.AddIgnore("abc"));
    ASSERT_TRUE(d.RemoveIgnore("abc"));
    EXPECT_FALSE(d.IsIgnored("abc"));
    EXPECT_FALSE(d.RemoveIgnore("abc"));
    ASSERT_TRUE(d.AddIgnore("abc"));
    // Removing does not free pool space, so the two records of abc take 5 bytes each. The save
    // packs the pool, and the file ends with the length 5 and a single record.
    EXPECT_EQ(d.Used(), 10);
    EXPECT_EQ(d.GetIgnoreCount(), 1);
  }
  std::string bytes = testenv::Slurp(name);
  EXPECT_EQ(bytes.substr(bytes.size() - 9), Int32(5) + kAbcPool);
  TCustomDictionary again;
  ASSERT_TRUE(again.SetFilename(name));
  EXPECT_TRUE(again.IsIgnored("abc"));
  EXPECT_EQ(again.GetIgnoreCount(), 1);
}

// A search ends at an empty slot, and with all 251 slots at -1 there is none. The lookup has to
// rebuild the table instead of probing on, and the word can then be added normally.
TEST(CustomDictionaryTest, ProbePathOfDeletedSlotsIsRebuilt) {
  // Every slot deleted except the home slot of a word that is not stored.
  std::vector<int32_t> slots(251, -1);
  std::string name = testenv::FreshDir("cd_rebuild") + "user.adu";
  ASSERT_TRUE(WriteFileBytes(name, FileOf({0, 0, 0, 0}, slots, "")));
  TCustomDictionary d;
  ASSERT_TRUE(d.SetFilename(name));
  EXPECT_FALSE(d.IsIgnored("abc"));  // rebuilds
  EXPECT_TRUE(d.AddIgnore("abc"));
  EXPECT_TRUE(d.IsIgnored("abc"));
}

TEST(CustomDictionaryTest, InsertIntoTableWithoutEmptySlotRebuilds) {
  // The home slot of abc is live (another word) and all others deleted: the insertion finds no
  // empty slot on its path and rebuilds the table.
  std::vector<int32_t> slots(251, -1);
  std::string pool = std::string("Ixyz") + '\0';
  int32_t home = TCustomDictionary::Hash("abc", 251);
  slots[static_cast<size_t>(home)] = 1;
  std::string name = testenv::FreshDir("cd_insert") + "user.adu";
  ASSERT_TRUE(WriteFileBytes(name, FileOf({1, 0, 0, 1}, slots, pool)));
  TCustomDictionary d;
  ASSERT_TRUE(d.SetFilename(name));
  ASSERT_TRUE(d.AddIgnore("abc"));
  EXPECT_TRUE(d.IsIgnored("abc"));
  // The rebuild must carry the live word over to the new table, not just make room for abc.
  EXPECT_TRUE(d.IsIgnored("xyz"));
}

// A save combines this object's own additions and removals with what the file holds by then.
// Overwriting the file would lose theirs, and a plain union would bring back dropped.
TEST(CustomDictionaryTest, SaveMergesWithAnotherWriter) {
  std::string name = testenv::FreshDir("cd_merge") + "user.adu";
  {
    TCustomDictionary seed;
    ASSERT_TRUE(seed.SetFilename(name));
    seed.AddIgnore("kept");
    seed.AddIgnore("dropped");
  }
  TCustomDictionary mine;
  ASSERT_TRUE(mine.SetFilename(name));
  // Makes sure the content is in memory before the other writer changes the file.
  ASSERT_TRUE(mine.IsIgnored("kept"));
  {
    TCustomDictionary other;
    ASSERT_TRUE(other.SetFilename(name));
    other.AddIgnore("theirs");
  }
  ASSERT_TRUE(mine.AddIgnore("mine"));
  ASSERT_TRUE(mine.RemoveIgnore("dropped"));
  ASSERT_TRUE(mine.Save());
  EXPECT_FALSE(mine.Modified());
  EXPECT_FALSE(mine.IsIgnored("theirs"));  // its own content is not reloaded

  TCustomDictionary check;
  ASSERT_TRUE(check.SetFilename(name));
  struct Case {
    const char* word;
    bool present;
  };
  for (const Case& c :
       {Case{"kept", true}, Case{"theirs", true}, Case{"mine", true}, Case{"dropped", false}})
    EXPECT_EQ(check.IsIgnored(c.word), c.present) << c.word;
}

TEST(CustomDictionaryTest, FailedSaveKeepsTheWords) {
  std::string dir = testenv::FreshDir("cd_failsave");
  std::string name = dir + "user.adu";
  TCustomDictionary d;
  ASSERT_TRUE(d.SetFilename(name));
  ASSERT_TRUE(d.AddIgnore("precious"));
  ASSERT_TRUE(CreateDir(name));  // a folder in the file's place: the write must fail
  EXPECT_FALSE(d.Save());
  // The words still count as unsaved after the failure, so the second Save can write them once the
  // name is free.
  EXPECT_TRUE(d.Modified());
  ASSERT_TRUE(RemoveDir(name));
  EXPECT_TRUE(d.Save());
  TCustomDictionary check;
  ASSERT_TRUE(check.SetFilename(name));
  EXPECT_TRUE(check.IsIgnored("precious"));
}

// A damaged file must be refused when the name is set, and neither that call nor the destructor
// may replace it, so its bytes are compared after the block has ended.
TEST(CustomDictionaryTest, DamagedFilesFailToLoadAndAreNeverWritten) {
  std::string good = FileOf({1, 0, 0, 1}, SlotsWith(251, 241, 1), kAbcPool);
  auto patched = [&](size_t at, int32_t v) {
    std::string s = good;
    s.replace(at, 4, Int32(v));
    return s;
  };
  // Byte offsets in the good file: the counts follow the 121 header bytes, the hash size comes
  // after their 16, and the slots begin at 141. The reference of abc is at 141 + 964 = 1105, and
  // the pool length at 1145.
  const size_t counts = 121, hashSize = 137, slot241 = 141 + 4 * 241, used = 141 + 4 * 251;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case breaks one rule. The numeric limits are tight: a pool length of 6 is one more than
  // the five bytes present, and reference 5 is the first offset outside the pool.
  std::vector<Case> cases = {
      {"banner", "X" + good.substr(1)},
      {"hash size 1", FileOf({0, 0, 0, 0}, {0}, "")},
      {"negative count", patched(counts, -1)},
      {"oversized count", patched(counts + 4, 1000000)},
      {"negative hash size", patched(hashSize, -5)},
      {"hash size past the end", patched(hashSize, 100000)},
      {"used past the end", patched(used, 6)},
      {"negative used", patched(used, -1)},
      {"ref at used", patched(slot241, 5)},
      {"ref below -1", patched(slot241, -2)},
      {"record without NUL", FileOf({1, 0, 0, 1}, SlotsWith(251, 241, 1), "Iabc")},
      {"pair without replacement NUL",
       FileOf({0, 0, 1, 1}, SlotsWith(251, 241, 1), std::string("Aabc") + '\0' + "x")},
      {"short body", good.substr(0, 200)},
  };
  for (const Case& c : cases) {
    std::string name = testenv::FreshDir("cd_damaged") + "user.adu";
    ASSERT_TRUE(WriteFileBytes(name, c.bytes));
    {
      TCustomDictionary d;
      EXPECT_FALSE(d.SetFilename(name)) << c.what;
    }
    EXPECT_EQ(testenv::Slurp(name), c.bytes) << c.what;
  }
}

// Here the name is accepted first and the file is damaged later, so the failure appears when the
// content is next needed. Adding is then refused, and unloading again leaves the damaged file as
// it is.
TEST(CustomDictionaryTest, FileDamagedAfterTheNameWasSet) {
  std::string name = testenv::FreshDir("cd_later") + "user.adu";
  TCustomDictionary d;
  ASSERT_TRUE(d.SetFilename(name));
  d.SetLoaded(false);  // writes the empty file
  std::string damaged = FileOf({0, 0, 0, 0}, {0}, "");
  ASSERT_TRUE(WriteFileBytes(name, damaged));
  EXPECT_FALSE(d.AddIgnore("word"));
  EXPECT_FALSE(d.IsIgnored("word"));
  EXPECT_FALSE(d.Loaded());
  d.SetLoaded(false);
  EXPECT_EQ(testenv::Slurp(name), damaged);
}

// Missing folders are not created, and the refused name is not kept.
TEST(CustomDictionaryTest, NameThatCannotBeCreatedIsRefused) {
  std::string dir = testenv::FreshDir("cd_refused");
  TCustomDictionary d;
  EXPECT_FALSE(d.SetFilename(dir + "missing\\sub\\user.adu"));
  EXPECT_EQ(d.Filename(), "");
  EXPECT_FALSE(FileExists(dir + "missing\\sub\\user.adu"));
}

// A dictionary without a file name works in memory and can still be written elsewhere. Clear also
// drops the table, so the hash size returns to 0 as in a new object.
TEST(CustomDictionaryTest, ClearAndSaveToFile) {
  std::string dir = testenv::FreshDir("cd_clear");
  TCustomDictionary d;
  d.AddIgnore("abc");
  ASSERT_TRUE(d.SaveToFile(dir + "copy.adu"));
  EXPECT_EQ(testenv::Slurp(dir + "copy.adu"),
            FileOf({1, 0, 0, 1}, SlotsWith(251, 241, 1), kAbcPool));
  d.Clear();
  EXPECT_FALSE(d.IsIgnored("abc"));
  EXPECT_EQ(d.Used(), 0);
  EXPECT_EQ(d.HashSize(), 0);
}

/*
 * Keeps a user dictionary of ignored words, excluded words and auto-correct pairs in memory and in
 * a file. Each record lies in pool_ as a tag byte, the word, a NUL and, for a pair, the
 * replacement and another NUL; hashTable_ holds offsets to the words. The word methods convert
 * text to the stored form, and adding or removing goes through AddTracked or RemoveTracked, which
 * log the change. Lookups load the file on first use. Save writes the content if the file is
 * unchanged since loading, and otherwise replays the log onto a fresh copy.
 */
#include "spell/dictionaries/customdictionary.h"

#include <algorithm>
#include <array>

#include "platform/text/wintext.h"
#include "spell/dictionaries/banner.h"
#include "spell/support/filebytes.h"
#include "spell/support/spellutils.h"

namespace {

constexpr std::array<int32_t, 24> kHashSizes = {
    251,      509,      1021,     2039,      4093,      8191,      16381,      32749,
    65521,    131071,   262139,   524287,    1048573,   2097143,   4194301,    8388593,
    16777213, 33554393, 67108859, 134217689, 268435399, 536870909, 1073741789, 2147483647};

constexpr size_t kHeaderSize = 121;  // banner, NUL, 0x1A
constexpr size_t kCountsSize = 20;

// Gives a step from 1 to 97, never 0: home 188 gives 188 % 97 + 1 = 92. The sizes in kHashSizes
// are primes above 97, so such a step reaches every slot before repeating.
int32_t ProbeStep(int32_t home) { return home % 97 + 1; }

// The file holds words in the stored Windows-1251 form (a letter the code page lacks as an escape).
std::string Stored(std::string_view word) { return wintext::ToStoredText(word).TakeBytes(); }
std::string Text(std::string_view stored) { return wintext::FromStoredText(stored); }

int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

struct TCustomDictionary::Body {
  int32_t ignoreCount = 0, excludeCount = 0, autoCorrectCount = 0, wordCount = 0;
  std::vector<int32_t> table;
  std::string pool;
};

// Unloading saves first, so pending changes are written here.
TCustomDictionary::~TCustomDictionary() { SetLoaded(false); }

// Returns a slot from 0 to size - 1; size must be at least 2, as the code divides by size - 1. For
// "ab" and 251 slots, 'a' gives 97, the multiplier becomes 195, and (195 * 97 + 98) % 251 is 188.
// Load uses the table stored in the file as it stands, so a change here or in ProbeStep would make
// saved words unfindable.
int32_t TCustomDictionary::Hash(std::string_view word, int32_t size) {
  int32_t h = 0, a = 31415;
  // unsigned char matters: Cyrillic letters are bytes above 127 and would be negative in a signed
  // char, giving other slots.
  for (unsigned char c : word) {
    h = static_cast<int32_t>(static_cast<uint32_t>(Mul32(a, h)) + c) % size;
    if (h < 0) h = -h % size;
    a = Mul32(a, 27183) % (size - 1);
  }
  return h;
}

int32_t TCustomDictionary::NextHashSize(int32_t n) {
  for (int32_t s : kHashSizes)
    if (s > n) return s;
  return kHashSizes.back();
}

std::unique_ptr<TCustomDictionary> TCustomDictionary::CreateInstance() const {
  return std::make_unique<TCustomDictionary>();
}

// ---- the file ----

bool TCustomDictionary::ParseBody(std::string_view bytes, Body& body) {
  if (bytes.size() < kHeaderSize + kCountsSize) return false;
  const char* p = bytes.data() + kHeaderSize;
  body.ignoreCount = spellfile::GetInt32(p);
  body.excludeCount = spellfile::GetInt32(p + 4);
  body.autoCorrectCount = spellfile::GetInt32(p + 8);
  body.wordCount = spellfile::GetInt32(p + 12);
  int32_t hashSize = spellfile::GetInt32(p + 16);
  size_t pos = kHeaderSize + kCountsSize;
  // Sizes are checked against what the file holds before anything is allocated.
  if (hashSize < 0 || hashSize == 1 || static_cast<uint64_t>(hashSize) * 4 + 4 > bytes.size() - pos)
    return false;
  const char* slots = bytes.data() + pos;
  pos += static_cast<size_t>(hashSize) * 4;
  int32_t used = spellfile::GetInt32(bytes.data() + pos);
  pos += 4;
  if (used < 0 || static_cast<size_t>(used) > bytes.size() - pos) return false;
  // The shortest record is a tag, one letter and a NUL, so 10 words need at least 30 pool bytes.
  for (int32_t count : {body.ignoreCount, body.excludeCount, body.autoCorrectCount, body.wordCount})
    if (count < 0 || count > hashSize || static_cast<int64_t>(count) * 3 > used) return false;
  body.pool.assign(bytes.data() + pos, static_cast<size_t>(used));
  body.table.resize(static_cast<size_t>(hashSize));
  int32_t live = 0;
  for (int32_t i = 0; i < hashSize; ++i) {
    int32_t ref = spellfile::GetInt32(slots + 4 * i);
    // 0 marks a free slot and -1 a deleted one. A live reference points at the word, one past its
    // tag, so it is at least 1.
    if (ref < -1 || ref >= used) return false;
    if (ref > 0) {
      ++live;
      // EntryText reads up to the next NUL, so each text must end inside the pool; a pair needs a
      // second NUL for its replacement.
      size_t end = body.pool.find('\0', static_cast<size_t>(ref));
      if (end == std::string::npos) return false;
      if (body.pool[static_cast<size_t>(ref) - 1] == kAutoCorrect &&
          body.pool.find('\0', end + 1) == std::string::npos)
        return false;
    }
    body.table[static_cast<size_t>(i)] = ref;
  }
  return live == body.wordCount;
}

// exists is reported apart from the result, so callers can tell a missing file, which may be
// created, from one that does not parse.
bool TCustomDictionary::ReadFile(const std::string& name, bool& exists, Body* body) {
  exists = FileExists(name);
  if (!exists) return false;
  std::string bytes;
  if (!ReadFileBytes(name, bytes)) return false;
  std::string banner = spellfile::UserBanner();
  if (bytes.size() < kHeaderSize || bytes.compare(0, banner.size(), banner) != 0 ||
      bytes[banner.size()] != '\0')
    return false;
  Body scratch;
  return ParseBody(bytes, body ? *body : scratch);
}

bool TCustomDictionary::OpenFile(const std::string& name) {
  bool exists = false;
  if (ReadFile(name, exists, nullptr)) return true;
  return !exists && (name.empty() || CanCreateFile(name, true));
}

// Only the live records are written, in pool order: a removed word leaves nothing in the file.
std::string TCustomDictionary::Serialize() const {
  std::vector<int32_t> refs;
  for (int32_t ref : hashTable_)
    if (ref > 0) refs.push_back(ref);
  std::sort(refs.begin(), refs.end());
  std::string pool;
  std::vector<int32_t> table(hashTable_.size(), 0);
  // Each record is copied whole and its word inserted under the new offset. If the first record is
  // a tag, "cat" and a NUL, it fills bytes 0 to 4 with reference 1, and the next record gets
  // reference 6.
  for (int32_t ref : refs) {
    const char tag = pool_[static_cast<size_t>(ref) - 1];
    const std::string_view word = EntryText(ref);
    size_t length = word.size() + 1;
    if (tag == kAutoCorrect) length += EntryText(ref + static_cast<int32_t>(length)).size() + 1;
    const int32_t fresh = static_cast<int32_t>(pool.size()) + 1;
    pool.append(pool_, static_cast<size_t>(ref) - 1, length + 1);
    InsertIntoTable(table, word, fresh);
  }
  std::string out = spellfile::UserBanner();
  out += '\0';
  out += '\x1A';
  for (int32_t v : {ignoreCount_, excludeCount_, autoCorrectCount_, wordCount_, hashSize_})
    spellfile::PutInt32(out, v);
  for (int32_t slot : table) spellfile::PutInt32(out, slot);
  spellfile::PutInt32(out, static_cast<int32_t>(pool.size()));
  out += pool;
  return out;
}

bool TCustomDictionary::WriteToFile(const std::string& name) const {
  return WriteFileBytes(name, Serialize(), FileReaders::OwnAsBefore);
}

// ---- loading and saving ----

bool TCustomDictionary::Load() {
  loaded_ = true;
  loadFailed_ = false;
  if (filename_.empty()) return true;
  Body body;
  bool exists = false;
  if (ReadFile(filename_, exists, &body)) {
    fileTime_ = files::StampOf(filename_);
    ignoreCount_ = body.ignoreCount;
    excludeCount_ = body.excludeCount;
    autoCorrectCount_ = body.autoCorrectCount;
    wordCount_ = body.wordCount;
    hashSize_ = static_cast<int32_t>(body.table.size());
    hashTable_ = std::move(body.table);
    pool_ = std::move(body.pool);
    allocated_ = (Used() / kPoolStep + 1) * kPoolStep;
    pool_.reserve(static_cast<size_t>(allocated_));
    return true;
  }
  if (!exists && CanCreateFile(filename_, true)) {
    fileTime_ = {};
    // A missing file counts as an empty dictionary; modified_ makes the next save create it.
    modified_ = true;
    return true;
  }
  loaded_ = false;
  // loadFailed_ makes Save refuse, so an unreadable file is not overwritten. As loaded_ is false
  // again, the next EnsureLoaded retries.
  loadFailed_ = true;
  return false;
}

void TCustomDictionary::ClearContent() {
  ignoreCount_ = excludeCount_ = autoCorrectCount_ = wordCount_ = 0;
  hashSize_ = allocated_ = 0;
  pool_ = std::string();
  hashTable_.clear();
  indexListsValid_ = false;
  ignoreList_.clear();
  excludeList_.clear();
  autoCorrectList_.clear();
  changes_.clear();
}

// If the save fails, the content stays loaded and the caller gets false. With save false, unsaved
// changes are dropped.
bool TCustomDictionary::Unload(bool save) {
  if (save && modified_ && !Save()) return false;
  modified_ = false;
  ClearContent();
  loaded_ = false;
  return true;
}

void TCustomDictionary::SetLoaded(bool loaded) {
  if (loaded == loaded_) return;
  if (loaded)
    Load();
  else
    Unload(true);
}

void TCustomDictionary::EnsureLoaded() {
  if (!loaded_) Load();
}

// The new name is checked and the old content saved before filename_ changes, so a refusal leaves
// the old name and words in place.
bool TCustomDictionary::SetFilename(const std::string& name) {
  if (!OpenFile(name)) return false;
  bool wasLoaded = loaded_;
  if (wasLoaded && !Unload(true)) return false;  // the words stay until they are written
  filename_ = name;
  loadFailed_ = false;
  SetLoaded(wasLoaded);
  return true;
}

// Loads what the file holds now and replays the logged changes in order, so an add followed by a
// removal ends as a removal. An add has no effect when the file already has the word, whatever its
// tag.
bool TCustomDictionary::MergeIntoFile() {
  std::unique_ptr<TCustomDictionary> fresh = CreateInstance();
  if (!fresh->SetFilename(filename_)) return false;
  fresh->SetLoaded(true);
  if (!fresh->Loaded()) return false;
  for (const Change& c : changes_) {
    if (c.added)
      fresh->AddTracked(c.tag, c.word, c.replacement);
    else
      fresh->RemoveTracked(c.tag, c.word);
  }
  bool saved = fresh->Save();
  fresh->modified_ = false;  // a failure is reported here, not retried by the instance's unload
  return saved;
}

bool TCustomDictionary::Save() {
  if (!modified_ || filename_.empty()) return true;
  if (loadFailed_ || !OpenFile(filename_)) return false;
  // A stamp other than fileTime_ means that the file has changed since it was loaded, and writing
  // this content over it would lose those changes.
  files::FileStamp now = files::StampOf(filename_);
  // After a merge this content is not the file's: the next save merges again.
  if (now == fileTime_) {
    if (!WriteToFile(filename_)) return false;
    fileTime_ = files::StampOf(filename_);
  } else if (!MergeIntoFile()) {
    return false;
  }
  modified_ = false;
  changes_.clear();
  return true;
}

bool TCustomDictionary::SaveToFile(const std::string& name) {
  EnsureLoaded();
  return !loadFailed_ && WriteToFile(name);
}

void TCustomDictionary::Clear() {
  EnsureLoaded();
  ClearContent();
}

// ---- the hash table ----

std::string_view TCustomDictionary::EntryText(int32_t ref) const {
  if (ref <= 0 || ref >= Used()) return {};
  const char* start = pool_.data() + ref;
  // The view ends at the NUL and points into pool_, so it is good only until the pool changes.
  return std::string_view(start);
}

// Uses the home slot if it is free or deleted; otherwise it steps on until a slot holds 0. With
// 251 slots, "ab" starts at 188 and next tries (188 + 92) % 251 = 29. False means that no free
// slot was met.
bool TCustomDictionary::InsertIntoTable(std::vector<int32_t>& table, std::string_view word,
                                        int32_t ref) {
  int32_t slots = static_cast<int32_t>(table.size());
  int32_t index = Hash(word, slots);
  if (table[static_cast<size_t>(index)] > 0) {
    int32_t step = ProbeStep(index);
    int32_t probes = 0;
    do {
      if (++probes > slots) return false;
      index = (index + step) % slots;
    } while (table[static_cast<size_t>(index)] != 0);
  }
  table[static_cast<size_t>(index)] = ref;
  return true;
}

// Only live references are inserted again, which drops the deleted markers even when size stays
// the same. The index lists follow the table order, so they become invalid.
void TCustomDictionary::RebuildTable(int32_t size) {
  std::vector<int32_t> fresh(static_cast<size_t>(size), 0);
  for (int32_t ref : hashTable_)
    if (ref > 0) InsertIntoTable(fresh, EntryText(ref), ref);
  hashTable_ = std::move(fresh);
  hashSize_ = size;
  indexListsValid_ = false;
}

// A word is held once, whatever its tag, so the search stops at the first equal text and only then
// compares tags. Deleted slots are stepped over, and a 0 ends the search.
bool TCustomDictionary::FindEntry(char tag, std::string_view word, int32_t& index, int32_t& ref) {
  EnsureLoaded();
  if (hashSize_ <= 0) return false;
  index = Hash(word, hashSize_);
  int32_t step = ProbeStep(index);
  for (int32_t probes = 0;; ++probes) {
    ref = hashTable_[static_cast<size_t>(index)];
    if (ref == 0) return false;
    if (ref > 0 && EntryText(ref) == word)
      return tag == kAny || pool_[static_cast<size_t>(ref) - 1] == tag;
    index = (index + step) % hashSize_;
    // A full round met no free slot; a rebuild at the same size turns the deleted ones back into
    // free ones.
    if (probes > hashSize_) {
      RebuildTable(hashSize_);
      return false;
    }
  }
}

void TCustomDictionary::AddToHashTable(int32_t ref) {
  // Keeps the table about a quarter full at most. The 63rd word gives 63 * 4 = 252 >= 251, so 251
  // slots grow to 509; an empty table starts at 251.
  if (static_cast<int64_t>(wordCount_) * 4 >= hashSize_) RebuildTable(NextHashSize(hashSize_));
  if (hashSize_ > 0 && !InsertIntoTable(hashTable_, EntryText(ref), ref)) {
    // Only deleted markers are left on the probe path: a rebuild drops them.
    RebuildTable(hashSize_);
    InsertIntoTable(hashTable_, EntryText(ref), ref);
  }
}

// ---- entries ----

bool TCustomDictionary::AddEntry(char tag, std::string_view word, std::string_view replacement) {
  EnsureLoaded();
  if (loadFailed_) return false;
  if (tag != kAutoCorrect) replacement = {};
  if (word.size() + replacement.size() > kMaxRecordText) return false;
  if (word.empty() || word.find('\0') != std::string_view::npos ||
      replacement.find('\0') != std::string_view::npos)
    return false;
  int32_t index = 0, ref = 0;
  if (FindEntry(kAny, word, index, ref)) return false;
  std::string record(1, tag);
  record.append(word);
  record += '\0';
  if (tag == kAutoCorrect) {
    record.append(replacement);
    record += '\0';
  }
  ref = Used() + 1;
  if (static_cast<int64_t>(record.size()) >= allocated_ - Used()) {
    allocated_ += kPoolStep;
    pool_.reserve(static_cast<size_t>(allocated_));
  }
  pool_ += record;
  // Counted before the insert, because AddToHashTable sizes the table by wordCount_.
  ++wordCount_;
  AddToHashTable(ref);
  if (indexListsValid_) AddToIndexList(tag, ref);
  return true;
}

bool TCustomDictionary::RemoveEntry(char tag, std::string_view word) {
  int32_t index = 0, ref = 0;
  if (!FindEntry(tag, word, index, ref)) return false;
  indexListsValid_ = false;
  // A 0 here would end the search for words placed further along the same probe path. The record's
  // bytes stay in pool_.
  hashTable_[static_cast<size_t>(index)] = -1;
  --wordCount_;
  return true;
}

void TCustomDictionary::AddToIndexList(char tag, int32_t ref) {
  switch (tag) {
    case kIgnore:
      ignoreList_.push_back(ref);
      break;
    case kExclude:
      excludeList_.push_back(ref);
      break;
    case kAutoCorrect:
      autoCorrectList_.push_back(ref);
      break;
    default:
      break;  // records of other tags are not listed
  }
}

// The lists follow slot order, with later adds appended, so an index holds only until the next
// removal or rebuild. The 256 extra places leave room for those adds.
void TCustomDictionary::BuildIndexLists() {
  if (indexListsValid_) return;
  EnsureLoaded();
  ignoreList_.clear();
  excludeList_.clear();
  autoCorrectList_.clear();
  ignoreList_.reserve(static_cast<size_t>(std::max(ignoreCount_, 0)) + 256);
  excludeList_.reserve(static_cast<size_t>(std::max(excludeCount_, 0)) + 256);
  autoCorrectList_.reserve(static_cast<size_t>(std::max(autoCorrectCount_, 0)) + 256);
  for (int32_t ref : hashTable_)
    if (ref > 0) AddToIndexList(pool_[static_cast<size_t>(ref) - 1], ref);
  indexListsValid_ = true;
}

// The log serves MergeIntoFile, so nothing is logged without a filename. word and replacement must
// already be in stored form.
bool TCustomDictionary::AddTracked(char tag, std::string_view word, std::string_view replacement) {
  if (!AddEntry(tag, word, replacement)) return false;
  if (!filename_.empty())
    changes_.push_back({true, tag, std::string(word),
                        std::string(tag == kAutoCorrect ? replacement : std::string_view())});
  ++CountOf(tag);
  modified_ = true;
  return true;
}

bool TCustomDictionary::RemoveTracked(char tag, std::string_view word) {
  if (!RemoveEntry(tag, word)) return false;
  if (!filename_.empty()) changes_.push_back({false, tag, std::string(word), {}});
  --CountOf(tag);
  modified_ = true;
  return true;
}

int32_t& TCustomDictionary::CountOf(char tag) {
  return tag == kIgnore ? ignoreCount_ : tag == kExclude ? excludeCount_ : autoCorrectCount_;
}

bool TCustomDictionary::AddIgnore(std::string_view word) {
  return AddTracked(kIgnore, Stored(word), {});
}
bool TCustomDictionary::AddExclude(std::string_view word) {
  return AddTracked(kExclude, Stored(word), {});
}
bool TCustomDictionary::AddAutoCorrect(std::string_view word, std::string_view replacement) {
  return AddTracked(kAutoCorrect, Stored(word), Stored(replacement));
}
bool TCustomDictionary::RemoveIgnore(std::string_view word) {
  return RemoveTracked(kIgnore, Stored(word));
}
bool TCustomDictionary::RemoveExclude(std::string_view word) {
  return RemoveTracked(kExclude, Stored(word));
}
bool TCustomDictionary::RemoveAutoCorrect(std::string_view word) {
  return RemoveTracked(kAutoCorrect, Stored(word));
}

bool TCustomDictionary::IsIgnored(std::string_view word) {
  int32_t index = 0, ref = 0;
  return FindEntry(kIgnore, Stored(word), index, ref);
}

bool TCustomDictionary::IsExcluded(std::string_view word) {
  int32_t index = 0, ref = 0;
  return FindEntry(kExclude, Stored(word), index, ref);
}

bool TCustomDictionary::GetAutoCorrect(std::string_view word, std::string& replacement) {
  int32_t index = 0, ref = 0;
  const std::string stored = Stored(word);
  if (!FindEntry(kAutoCorrect, stored, index, ref)) return false;
  // The replacement starts right after the word's NUL: "teh" at reference 1 has its NUL at 4, so
  // the replacement is at 1 + 3 + 1 = 5.
  replacement = Text(EntryText(ref + static_cast<int32_t>(stored.size()) + 1));
  return true;
}

// The count comes from the list, not from ignoreCount_, so it matches the index range that
// GetIgnoreWord accepts.
int TCustomDictionary::GetIgnoreCount() {
  BuildIndexLists();
  return static_cast<int>(ignoreList_.size());
}
int TCustomDictionary::GetExcludeCount() {
  BuildIndexLists();
  return static_cast<int>(excludeList_.size());
}
int TCustomDictionary::GetAutoCorrectCount() {
  BuildIndexLists();
  return static_cast<int>(autoCorrectList_.size());
}

std::string TCustomDictionary::GetIgnoreWord(int index) {
  BuildIndexLists();
  if (index < 0 || index >= static_cast<int>(ignoreList_.size())) return "";
  return Text(EntryText(ignoreList_[static_cast<size_t>(index)]));
}

std::string TCustomDictionary::GetExcludeWord(int index) {
  BuildIndexLists();
  if (index < 0 || index >= static_cast<int>(excludeList_.size())) return "";
  return Text(EntryText(excludeList_[static_cast<size_t>(index)]));
}

// The replacement comes before the word in the parameters. An index out of range leaves both
// empty.
void TCustomDictionary::GetAutoCorrectPair(int index, std::string& replacement, std::string& word) {
  BuildIndexLists();
  replacement.clear();
  word.clear();
  if (index < 0 || index >= static_cast<int>(autoCorrectList_.size())) return;
  int32_t ref = autoCorrectList_[static_cast<size_t>(index)];
  const std::string_view stored = EntryText(ref);
  word = Text(stored);
  replacement = Text(EntryText(ref + static_cast<int32_t>(stored.size()) + 1));
}

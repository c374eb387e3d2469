/*
 * Opens a compiled dictionary file and answers lookups and phonetic suggestions from a memory map
 * of it. Open checks the header and works out where each class of nodes starts; SetMapped maps the
 * file with those offsets, and the searches call it on demand. LookupWord follows one word through
 * the graph, while PhoneticSuggest follows a prefix and then compares the keys of the words below
 * it. Nodes point into the map, so they are good only until it is released.
 */
#include "spell/dictionaries/maindictionary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <QString>

#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "spell/dictionaries/banner.h"
#include "spell/engine/phoneticsmap.h"
#include "spell/support/filebytes.h"

namespace {

constexpr size_t kTablesSize = 2048 + 1024;  // first-letter and reserved tables

// The Windows-1251 bytes of a word, as the file holds its letters; false for a word with a
// character the code page lacks (no such word is in the file).
bool FileBytesOfWord(std::string_view word, std::string& bytes) {
  bytes.clear();
  for (size_t at = 0; at < word.size(); at = utf8::NextChar(word, at)) {
    const auto byte = static_cast<unsigned char>(word[at]);
    if (byte < 0x80) {
      bytes += word[at];
      continue;
    }
    const char32_t c = utf8::CharAt(word, at);
    // A byte from 0x80 up belongs to a character of two or more bytes, so a length of 1 means the
    // word isn't valid UTF-8.
    if (!wintext::InCp1251(c) || utf8::CharLength(word, at) == 1) return false;
    bytes += wintext::Cp1251Byte(c);
  }
  return true;
}

std::string ReadWholeFile(const std::string& name) {
  std::string bytes;
  if (!FileExists(name) || !ReadFileBytes(name, bytes)) return {};
  return bytes;
}

}  // namespace

struct TMainDictionary::Walk {
  char buffer[kWalkBufferLetters + 1] = {};
  std::vector<std::string>* results = nullptr;
  const TPhoneticsMap* phonetics = nullptr;
  std::string targetKey;
  int64_t budget = 0;  // node visits left; bounds a walk through a damaged file
};

TMainDictionary::~TMainDictionary() { SetMapped(false); }

bool TMainDictionary::Open(const std::string& name) {
  std::string bytes = ReadWholeFile(name);
  if (bytes.empty()) return false;
  foundCount_ = 0;
  bool wasMapped = mapped_;
  // The old map goes first because its file name and offsets are about to be replaced. A refusal
  // below maps the old dictionary again if it was mapped, as its header fields are still in place.
  SetMapped(false);
  std::string banner = spellfile::MainBanner();
  size_t n = bytes.size() > kHeaderSize ? static_cast<unsigned char>(bytes[kHeaderSize]) : 0;
  // One count byte, then n title units and a closing zero unit of two bytes each: with n = 5 the
  // numbers start 13 bytes past the header.
  size_t countsAt = kHeaderSize + 1 + 2 * (n + 1);
  if (bytes.size() <= kHeaderSize || bytes.compare(0, banner.size(), banner) != 0 ||
      bytes.size() < countsAt + 12 + 36) {
    if (wasMapped) SetMapped(true);
    return false;
  }
  std::array<int64_t, 9> counts{};
  for (size_t k = 0; k < 9; ++k) {
    counts[k] = spellfile::GetInt32(bytes.data() + countsAt + 12 + 4 * k);
    if (counts[k] < 0) {
      if (wasMapped) SetMapped(true);
      return false;
    }
  }
  std::u16string title;
  for (size_t i = 0; i < n; ++i) {
    auto lo = static_cast<unsigned char>(bytes[kHeaderSize + 1 + 2 * i]);
    auto hi = static_cast<unsigned char>(bytes[kHeaderSize + 2 + 2 * i]);
    char16_t unit = static_cast<char16_t>(lo | hi << 8);
    if (unit == 0) break;
    title += unit;
  }
  title_ = wintext::FromQt(QString::fromStdU16String(title));
  language_ = spellfile::GetInt32(bytes.data() + countsAt);
  wordCount_ = spellfile::GetInt32(bytes.data() + countsAt + 4);
  nodeCount_ = spellfile::GetInt32(bytes.data() + countsAt + 8);
  classCount_ = counts;
  classOffset_[0] = static_cast<int64_t>(countsAt + 12 + 36);
  classFirstNode_[0] = 0;
  // A node of class k takes 4 + k bytes, so one of class k - 1 takes k + 3. Counts of 3, 0 and 1
  // give first nodes 0, 3, 3, 4 and offsets 0, 12, 12, 18 from the start of the nodes. Entry 9 is
  // the end: the total node count and the place of the child area's length.
  for (size_t k = 1; k <= 9; ++k) {
    classOffset_[k] = classOffset_[k - 1] + counts[k - 1] * static_cast<int64_t>(k + 3);
    classFirstNode_[k] = classFirstNode_[k - 1] + counts[k - 1];
  }
  filename_ = name;
  if (wasMapped) SetMapped(true);
  return true;
}

void TMainDictionary::SetMapped(bool active) {
  if (active == mapped_ || filename_.empty()) return;
  // Set before the mapping is tried, so that SetMapped(false) on a failure below doesn't return
  // early and releases what was already opened.
  mapped_ = active;
  if (!active) {
    if (view_) munmap(const_cast<unsigned char*>(view_), viewSize_);
    if (fd_ >= 0) close(fd_);
    view_ = nullptr;
    viewSize_ = 0;
    childArea_ = nullptr;
    childAreaSize_ = 0;
    fd_ = -1;
    return;
  }
  struct stat st {};
  fd_ = open(files::ToNative(filename_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0 || fstat(fd_, &st) != 0 || st.st_size <= 0) return SetMapped(false);
  auto size = static_cast<int64_t>(st.st_size);
  // The file may have changed since Open read it, so its present size is checked, here with room
  // for the child area's length.
  if (size < classOffset_[9] + 4) return SetMapped(false);
  void* view = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd_, 0);
  if (view == MAP_FAILED) return SetMapped(false);
  view_ = static_cast<const unsigned char*>(view);
  viewSize_ = static_cast<size_t>(size);
  int32_t n = spellfile::GetInt32(reinterpret_cast<const char*>(view_ + classOffset_[9]));
  if (n < 0 || size < classOffset_[9] + 4 + n + static_cast<int64_t>(kTablesSize))
    return SetMapped(false);
  childAreaSize_ = static_cast<size_t>(n);
  childArea_ = view_ + classOffset_[9] + 4;
  std::memcpy(firstLetters_.data(), childArea_ + n, firstLetters_.size());
  for (size_t k = 0; k < 9; ++k) classBase_[k] = view_ + classOffset_[k];
}

// ---- the node tree ----

bool TMainDictionary::ReadNode(uint32_t number, Node& node) const {
  if (number >= classFirstNode_[9]) return false;
  // Takes the highest class that starts at or below the number, which passes over empty classes:
  // with first nodes 0, 3, 3, 4 the number 3 falls in class 2, not in the empty class 1. The
  // search ends at class 0 at the latest, as it starts at 0.
  size_t k = 8;
  while (number < classFirstNode_[k]) --k;
  const unsigned char* p = classBase_[k] + (number - classFirstNode_[k]) * (4 + k);
  uint32_t w = static_cast<uint32_t>(spellfile::GetInt32(reinterpret_cast<const char*>(p)));
  node.letter = static_cast<unsigned char>(w & 0xFF);
  node.ref = (w >> 8) & 0xFFFFF;
  node.childCount = (w >> 28) & 7;
  node.wordEnd = (w >> 31) != 0;
  node.inlineLetters = p + 4;
  node.inlineCount = static_cast<int>(k);
  return true;
}

// Moves `offset` past the number it reads, so repeated calls go through a list. The format matches
// Layout::EncodeNumber: with 65535 nodes or more, 92 34 is read as 0x1234.
bool TMainDictionary::ReadChildNumber(size_t& offset, uint32_t& number) const {
  const unsigned char* p = childArea_ + offset;
  size_t left = offset < childAreaSize_ ? childAreaSize_ - offset : 0;
  if (nodeCount_ < 65535) {
    if (left < 2) return false;
    number = p[0] | p[1] << 8;
    offset += 2;
  } else if (left >= 2 && (p[0] & 0x80)) {
    number = (p[0] & 0x7Fu) << 8 | p[1];
    offset += 2;
  } else {
    if (left < 3) return false;
    number = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    offset += 3;
  }
  return true;
}

TMainDictionary::Children TMainDictionary::ChildrenOf(const Node& node) const {
  Children c;
  c.count = node.childCount;
  if (c.count == 1) {
    c.single = node.ref;
  } else if (c.count >= 2) {
    c.offset = node.ref;
  } else if (node.ref != kNoChildren) {
    // A count of 0 with a real reference means a long list that starts with its own count byte;
    // the child numbers begin one byte later.
    if (node.ref >= childAreaSize_) {
      c.valid = false;
      return c;
    }
    c.count = childArea_[node.ref];
    c.offset = node.ref + 1;
  }
  return c;
}

TMainDictionary::Children TMainDictionary::FirstLetterChildren(unsigned char letter) const {
  const unsigned char* e = firstLetters_.data() + 8 * letter;
  Children c;
  c.count = e[1];
  uint32_t value = static_cast<uint32_t>(spellfile::GetInt32(reinterpret_cast<const char*>(e + 4)));
  if (c.count == 1) c.single = value;
  if (c.count >= 2) c.offset = value;
  return c;
}

bool TMainDictionary::FindChild(const Children& children, unsigned char letter, Node& found) const {
  if (!children.valid) return false;
  if (children.count == 1) return ReadNode(children.single, found) && found.letter == letter;
  size_t offset = children.offset;
  for (unsigned i = 0; i < children.count; ++i) {
    uint32_t number = 0;
    if (!ReadChildNumber(offset, number) || !ReadNode(number, found)) return false;
    if (found.letter == letter) return true;
  }
  return false;
}

bool TMainDictionary::LookupWord(std::string_view word) {
  SetMapped(true);
  if (!mapped_ || word.empty()) return false;
  auto first = static_cast<unsigned char>(word[0]);
  if (word.size() == 1) return firstLetters_[8 * first] != 0;
  // The table stands in for the first-letter node, which the compiler never gives inline letters,
  // so matching goes on with its children.
  Children children = FirstLetterChildren(first);
  size_t i = 1;
  while (i < word.size()) {
    Node node;
    if (children.count == 0 || !FindChild(children, static_cast<unsigned char>(word[i]), node))
      return false;
    // Only a node's own letter can end a word. If "abcde" is the only word, b holds "cd" inline:
    // "ab" ends here with a false flag, and "abcd" uses up the inline letters and leaves the loop.
    if (++i == word.size()) return node.wordEnd;
    for (int k = 0; k < node.inlineCount; ++k, ++i)
      if (i == word.size() || static_cast<unsigned char>(word[i]) != node.inlineLetters[k])
        return false;
    children = ChildrenOf(node);
  }
  return false;  // the word ended right after inline letters
}

bool TMainDictionary::ContainsWord(std::string_view word) {
  std::string bytes;
  if (word.find('\0') != std::string_view::npos || !FileBytesOfWord(word, bytes)) return false;
  return LookupWord(bytes);
}

// ---- phonetic walk ----

void TMainDictionary::PhoneticSuggest(std::string_view word, const TPhoneticsMap& phonetics,
                                      std::vector<std::string>& results) {
  Walk walk;
  std::string bytes;
  walk.targetKey = phonetics.GetKey(word);
  if (utf8::CharCount(walk.targetKey) < 2 || !FileBytesOfWord(word, bytes)) return;
  walk.results = &results;
  walk.phonetics = &phonetics;
  // The cap keeps the prefix within walk.buffer. Suggestions from this walk begin with these
  // letters.
  size_t depth =
      std::min({bytes.size(), static_cast<size_t>(phonetics.StartDepth()), kWalkBufferLetters});
  WalkPrefix(walk, std::string_view(bytes).substr(0, depth));
}

void TMainDictionary::WalkPrefix(Walk& walk, std::string_view prefix) {
  SetMapped(true);
  Node node;
  if (!mapped_ || prefix.empty() || !ReadNode(0, node)) return;
  std::memcpy(walk.buffer, prefix.data(), prefix.size());
  // Shared nodes are visited once for each path that leads to them, and a damaged file can hold a
  // loop, so visits are limited. 1000 words allow 33024 visits, fewer if the file is under 516
  // bytes.
  walk.budget = std::min<int64_t>(static_cast<int64_t>(std::max(wordCount_, 0)) * 32 + 1024,
                                  static_cast<int64_t>(viewSize_) * 64);
  Children children = ChildrenOf(node);
  size_t i = 0;
  while (true) {
    // Kept because EnumerateNode writes the node's own letter again, and its inline letters after
    // it.
    size_t letterAt = i;
    if (children.count == 0 || !FindChild(children, static_cast<unsigned char>(prefix[i]), node))
      return;
    if (++i < prefix.size()) {
      for (int k = 0; k < node.inlineCount; ++k, ++i)
        if (i == prefix.size() || static_cast<unsigned char>(prefix[i]) != node.inlineLetters[k])
          return;  // a mismatch, or the prefix ends inside the inline letters
    }
    children = ChildrenOf(node);
    if (children.count == 0) return;
    if (i >= prefix.size()) return EnumerateNode(walk, letterAt, node);
  }
}

void TMainDictionary::EnumerateNode(Walk& walk, size_t position, const Node& node) {
  // Each level adds at least one letter, so the buffer length also bounds the recursion.
  if (position >= kWalkBufferLetters || --walk.budget < 0) return;
  walk.buffer[position] = static_cast<char>(node.letter);
  size_t length = position + 1;
  // Tested before the inline letters are added, as the word ends at the node's own letter. True
  // drops everything below this node.
  if (node.wordEnd && VisitWord(walk, length)) return;
  for (int k = 0; k < node.inlineCount; ++k) {
    if (length >= kWalkBufferLetters) return;
    walk.buffer[length++] = static_cast<char>(node.inlineLetters[k]);
  }
  Children children = ChildrenOf(node);
  if (!children.valid) return;
  if (children.count == 1) {
    Node child;
    if (ReadNode(children.single, child)) EnumerateNode(walk, length, child);
    return;
  }
  size_t offset = children.offset;
  for (unsigned i = 0; i < children.count; ++i) {
    uint32_t number = 0;
    Node child;
    if (!ReadChildNumber(offset, number) || !ReadNode(number, child)) return;
    EnumerateNode(walk, length, child);
  }
}

bool TMainDictionary::VisitWord(Walk& walk, size_t length) {
  std::string word = wintext::FromCp1251(std::string_view(walk.buffer, length));
  std::string key = walk.phonetics->GetKey(word);
  // A key longer than the target ends the branch, which relies on keys not getting shorter as
  // letters are added. Another key that doesn't match lets the walk go on to longer words.
  if (key != walk.targetKey) return key.size() > walk.targetKey.size();
  std::vector<std::string>& results = *walk.results;
  if (results.size() > kMaxResults) return true;
  bool known = std::any_of(results.begin(), results.end(),
                           [&](const std::string& r) { return wintext::SameText(r, word); });
  if (!known) results.push_back(std::move(word));
  return false;
}

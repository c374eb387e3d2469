#pragma once
// A compiled, read-only word list (.adm): the words, in Windows-1251, as a letter tree packed into
// nodes of nine size classes, walked in place in a read-only memory map of the file. Every
// reference read from the file is checked against the mapping: a damaged file answers false and
// adds nothing.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TPhoneticsMap;

class TMainDictionary {
 public:
  static constexpr uint32_t kNoChildren = 0xFFFFF;
  static constexpr size_t kHeaderSize = 1024;
  static constexpr size_t kWalkBufferLetters = 512;
  static constexpr size_t kMaxResults = 500;

  TMainDictionary() = default;
  ~TMainDictionary();
  TMainDictionary(const TMainDictionary&) = delete;
  TMainDictionary& operator=(const TMainDictionary&) = delete;

  // Makes the file this dictionary's file; a missing or foreign file leaves everything as it was
  // and gives false.
  bool Open(const std::string& name);
  void SetMapped(bool active);
  bool Mapped() const { return mapped_; }
  // Words are UTF-8 here; a word with a character Windows-1251 lacks is in no such file.
  bool ContainsWord(std::string_view word);
  // Adds to results the words whose phonetic key equals the word's.
  void PhoneticSuggest(std::string_view word, const TPhoneticsMap& phonetics,
                       std::vector<std::string>& results);
  void IncrementFoundCount() { ++foundCount_; }

  const std::string& Filename() const { return filename_; }
  const std::string& Title() const { return title_; }
  int32_t Language() const { return language_; }
  int32_t WordCount() const { return wordCount_; }
  int32_t NodeCount() const { return nodeCount_; }
  int FoundCount() const { return foundCount_; }

 private:
  struct Node {
    unsigned char letter = 0;
    uint32_t ref = 0;
    unsigned childCount = 0;
    bool wordEnd = false;
    const unsigned char* inlineLetters = nullptr;
    int inlineCount = 0;
  };
  // The children of a node: one node number, or a run of numbers in the child-list area.
  struct Children {
    unsigned count = 0;
    uint32_t single = 0;  // count 1
    size_t offset = 0;    // count >= 2
    bool valid = true;
  };
  struct Walk;

  bool ReadNode(uint32_t number, Node& node) const;
  bool ReadChildNumber(size_t& offset, uint32_t& number) const;
  Children ChildrenOf(const Node& node) const;
  Children FirstLetterChildren(unsigned char letter) const;
  // The child whose letter is `letter`; false when none (or the data is damaged).
  bool FindChild(const Children& children, unsigned char letter, Node& found) const;
  bool LookupWord(std::string_view word);
  void WalkPrefix(Walk& walk, std::string_view prefix);
  void EnumerateNode(Walk& walk, size_t position, const Node& node);
  bool VisitWord(Walk& walk, size_t length);

  std::string filename_;
  bool mapped_ = false;
  std::string title_;
  int32_t language_ = 0, wordCount_ = 0, nodeCount_ = 0;
  int foundCount_ = 0;
  int fd_ = -1;
  const unsigned char* view_ = nullptr;
  size_t viewSize_ = 0;
  size_t childAreaSize_ = 0;
  const unsigned char* childArea_ = nullptr;
  std::array<unsigned char, 2048> firstLetters_{};
  std::array<const unsigned char*, 9> classBase_{};
  std::array<int64_t, 9> classCount_{};
  std::array<int64_t, 10> classOffset_{};
  std::array<int64_t, 10> classFirstNode_{};
};

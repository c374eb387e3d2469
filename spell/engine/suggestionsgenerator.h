#pragma once
// Corrections one typing error away from a misspelled word (a letter swapped, missing, extra or
// wrong, or a missing space), kept when the caller's check accepts them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TSuggestionsGenerator {
 public:
  using ExistsFunc = std::function<bool(const std::string& word)>;
  enum Type : unsigned { gtInsert = 1, gtSwap = 2, gtDelete = 4, gtReplace = 8, gtSplit = 16 };
  static constexpr unsigned kAllTypes = 31;
  static constexpr size_t kMaxWordLength = 250;  // characters

  TSuggestionsGenerator();
  void SetLanguage(int32_t langId);
  int32_t Language() const { return language_; }
  void SetDefaultTypes(bool flag);
  void SetTypes(unsigned types);
  unsigned Types() const { return types_; }

  // Generate for the word and, for a word of mixed case, once more for a lowered form.
  void GenerateForCase(std::string_view word, int maxCount, const ExistsFunc& exists,
                       std::vector<std::string>& words);
  void Generate(std::string_view word, int maxCount, const ExistsFunc& exists,
                std::vector<std::string>& words);

 private:
  bool AddUnique(const std::string& candidate);
  // Each returns true when the list is full and generation ends.
  bool TryCandidate(const std::u32string& chars);
  bool TryInsertions();
  bool TrySwaps(size_t distance);
  bool TryDeletions();
  bool TryReplacements();
  bool TrySplits();
  bool ListFull() const { return words_->size() > static_cast<size_t>(maxCount_); }

  std::u32string word_;  // characters (see spellword::Characters)
  bool lowerWord_ = false;
  std::vector<std::string>* words_ = nullptr;
  const ExistsFunc* exists_ = nullptr;
  int32_t language_ = 0;
  std::u32string usageChars_, startChars_;
  std::u32string runChars_;  // the letters tried inside the word in this run
  int maxCount_ = 0;
  bool defaultTypes_ = true;
  unsigned types_ = kAllTypes;
};

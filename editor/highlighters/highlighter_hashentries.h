#pragma once
// Keyword chains of the second form: one chain per hash value, ordered by keyword length and,
// within one length, by insertion.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer/types.h"

class EKeywordDuplicate : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCodeHashEntry {
 public:
  TCodeHashEntry(std::string keyword, int kind)
      : keyword_(std::move(keyword)), length_(static_cast<int>(keyword_.size())), kind_(kind) {}

  // Files entry into the chain at head (which may be empty) after the entries not longer than
  // it. A keyword equal to one of the chain (letter case disregarded) raises EKeywordDuplicate
  // and leaves the chain as it was.
  static void AddEntry(std::unique_ptr<TCodeHashEntry>& head,
                       std::unique_ptr<TCodeHashEntry> entry);

  const std::string& Keyword() const { return keyword_; }
  int Length() const { return length_; }
  int Kind() const { return kind_; }
  const TCodeHashEntry* Next() const { return next_.get(); }

 private:
  std::unique_ptr<TCodeHashEntry> next_;
  std::string keyword_;
  int length_;
  int kind_;
};

class TCodeHashEntryList {
 public:
  // The chain at a hash value; nullptr for an empty slot or a hash outside the list.
  const TCodeHashEntry* Get(int hash) const;
  void Put(int hash, std::unique_ptr<TCodeHashEntry> entry);
  void Clear() { heads_.clear(); }

 private:
  std::vector<std::unique_ptr<TCodeHashEntry>> heads_;
};

// Passes every maximal run of characters of the set in text, with kind, to add.
void EnumerateKeywords(int kind, std::string_view text, const TCharSet& wordChars,
                       const std::function<void(std::string_view word, int kind)>& add);

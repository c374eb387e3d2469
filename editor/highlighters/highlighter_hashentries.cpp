/*
 * Keeps keywords in linked chains, one for each slot of a vector indexed by hash value, and cuts
 * keyword text into words. Put grows the vector as needed and hands the entry to AddEntry, which
 * files it by length. Get returns the head of a chain, which the reader follows through Next; the
 * list keeps ownership.
 */
#include "editor/highlighters/highlighter_hashentries.h"

#include "platform/text/wintext.h"

void TCodeHashEntry::AddEntry(std::unique_ptr<TCodeHashEntry>& head,
                              std::unique_ptr<TCodeHashEntry> entry) {
  // link points at the owning pointer itself, so head, middle and end insertions need no separate
  // cases.
  for (std::unique_ptr<TCodeHashEntry>* link = &head;; link = &(*link)->next_) {
    if (!*link) {
      *link = std::move(entry);
      return;
    }
    if (wintext::SameText(entry->keyword_, (*link)->keyword_))
      throw EKeywordDuplicate("Keyword \"" + (*link)->keyword_ + "\" already in list");
    if (entry->length_ < (*link)->length_) {
      entry->next_ = std::move(*link);
      *link = std::move(entry);
      return;
    }
  }
}

const TCodeHashEntry* TCodeHashEntryList::Get(int hash) const {
  if (hash < 0 || hash >= static_cast<int>(heads_.size())) return nullptr;
  return heads_[static_cast<size_t>(hash)].get();
}

void TCodeHashEntryList::Put(int hash, std::unique_ptr<TCodeHashEntry> entry) {
  // hash must be zero or more; slots added in between stay empty.
  if (hash >= static_cast<int>(heads_.size())) heads_.resize(static_cast<size_t>(hash) + 1);
  TCodeHashEntry::AddEntry(heads_[static_cast<size_t>(hash)], std::move(entry));
}

void EnumerateKeywords(int kind, std::string_view text, const TCharSet& wordChars,
                       const std::function<void(std::string_view word, int kind)>& add) {
  if (!add) return;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !wordChars.test(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    while (i < text.size() && wordChars.test(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) add(text.substr(start, i - start), kind);
  }
}

#include "editor/highlighters/highlighter_hashentries.h"

#include "platform/wintext.h"

std::unique_ptr<TCodeHashEntry> TCodeHashEntry::AddEntry(std::unique_ptr<TCodeHashEntry> self,
                                                         std::unique_ptr<TCodeHashEntry> entry) {
  if (wintext::SameText(entry->keyword_, keyword_))
    throw EKeywordDuplicate("Keyword \"" + keyword_ + "\" already in list");
  if (entry->length_ < length_) {
    entry->next_ = std::move(self);
    return entry;
  }
  if (next_)
    next_ = next_->AddEntry(std::move(next_), std::move(entry));
  else
    next_ = std::move(entry);
  return self;
}

const TCodeHashEntry* TCodeHashEntryList::Get(int hash) const {
  if (hash < 0 || hash >= static_cast<int>(heads_.size())) return nullptr;
  return heads_[static_cast<size_t>(hash)].get();
}

void TCodeHashEntryList::Put(int hash, std::unique_ptr<TCodeHashEntry> entry) {
  if (hash >= static_cast<int>(heads_.size())) heads_.resize(static_cast<size_t>(hash) + 1);
  auto& head = heads_[static_cast<size_t>(hash)];
  if (head) {
    TCodeHashEntry* first = head.get();
    head = first->AddEntry(std::move(head), std::move(entry));
  } else {
    head = std::move(entry);
  }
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

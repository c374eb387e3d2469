#pragma once
// The tolerant HTML tokenizer: splits a page into a flat list of text, tag, comment and
// server-script ("<%" ... "%>") items. The bodies of script and style elements are text. The first
// structural problem goes to OnError and ends the parse; the items found so far stay.
//
// The list holds eight bytes per item, where it lies in the buffer; the item's kind follows from
// the byte before it ("<" a tag, "%" a server script, "-" a comment, ">" or none a text).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/hugepages.h"
#include "project/html/htmlitems.h"

class THTMLParser {
 public:
  // Takes the page's bytes; the items of an earlier parse are freed first, as they point into
  // the old buffer.
  void SetBuffer(std::string bytes);
  const std::string& Buffer() const { return FBuffer; }

  // A buffer that does not look like a document is one text item.
  void Parse();
  // Splits the buffer into items whether or not it looks like a document (a piece of a page).
  void ParseMarkup();
  void Reset();
  void ClearItems();

  int ItemCount() const { return static_cast<int>(FItems.size()); }
  THTMLItem Item(int index) const;
  // The items in page order, for range-for.
  class TItems {
   public:
    class iterator {
     public:
      iterator(const THTMLParser& parser, int index) : parser_(&parser), index_(index) {}
      THTMLItem operator*() const { return parser_->Item(index_); }
      iterator& operator++() {
        ++index_;
        return *this;
      }
      bool operator==(const iterator& other) const { return index_ == other.index_; }

     private:
      const THTMLParser* parser_;
      int index_;
    };
    explicit TItems(const THTMLParser& parser) : parser_(parser) {}
    iterator begin() const { return {parser_, 0}; }
    iterator end() const { return {parser_, parser_.ItemCount()}; }
    int size() const { return parser_.ItemCount(); }
    THTMLItem operator[](int index) const { return parser_.Item(index); }

   private:
    const THTMLParser& parser_;
  };
  TItems Items() const { return TItems(*this); }

  THTMLErrorEvent OnError;

  // An element whose body is text up to its end tag (script, style).
  struct TTextBody;

 private:
  struct TItemPlace {
    std::uint32_t Start;
    std::uint32_t Length;
  };

  int FindMarkupEnd() const;
  void AddMarkupItem(int end);
  // Texts are added only when they hold a byte; markup items always.
  void AddText(int start, int length) {
    if (length > 0) AddMarkup(start, length);
  }
  void AddMarkup(int start, int length) {
    FItems.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)});
  }
  void Fail(const char* message, int from) const;

  const TTextBody* Body = nullptr;  // what the last tag opens
  int Start = 0;
  int End = 0;
  int TextStart = -1;
  std::vector<TItemPlace, THugePageAllocator<TItemPlace>> FItems;
  std::string FBuffer;
};

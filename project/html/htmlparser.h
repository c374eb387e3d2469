#pragma once
// The tolerant HTML tokenizer: splits a page into a flat list of text, tag, comment and
// server-script ("<%" ... "%>") items. The bodies of script and style elements are text. The first
// structural problem goes to OnError and ends the parse; the items found so far stay.
#include <memory>
#include <string>
#include <vector>

#include "project/html/htmlitems.h"
#include "project/html/reusablearena.h"

class THTMLParser {
 public:
  THTMLParser() = default;
  ~THTMLParser() { ClearItems(); }
  THTMLParser(const THTMLParser&) = delete;
  THTMLParser& operator=(const THTMLParser&) = delete;

  // Takes the page's bytes; the items of an earlier parse are freed first, as they point into
  // the old buffer.
  void SetBuffer(std::string bytes);
  const std::string& Buffer() const { return FBuffer; }

  void Parse();
  void Reset();
  void ClearItems();
  // Destroys an item in the parser's memory.
  struct TItemDestroy {
    void operator()(THTMLNode* item) const { item->~THTMLNode(); }
  };
  using TItemList = std::vector<std::unique_ptr<THTMLNode, TItemDestroy>>;
  // In page order.
  const TItemList& Items() const { return FItems; }

  THTMLErrorEvent OnError;

 private:
  int FindMarkupEnd() const;
  void AddMarkupItem(int end);
  void AddTextItem(int from, int to);
  template <typename T, typename... Args>
  T* AddItem(Args&&... args);
  void Fail(const char* message, int from) const;

  std::string LastTagName;
  int Start = 0;
  int End = 0;
  int TextStart = -1;
  // Holds the items and their attributes; released as a whole.
  TReusableArena FMemory;
  TItemList FItems;
  std::string FBuffer;
};

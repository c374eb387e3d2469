#pragma once
// The pieces a page splits into: spans of the tokenizer's buffer (text, comment, server-script
// items) and tags with their attributes. Spans point into the buffer and are valid only while it
// is unchanged.
#include <functional>
#include <memory_resource>
#include <string>
#include <vector>

// Receives a problem's message and the text it concerns.
using THTMLErrorEvent = std::function<void(const std::string& message, const std::string& context)>;

// What the item list holds: items and tags.
class THTMLNode {
 public:
  virtual ~THTMLNode() = default;
};

// Bytes of the buffer: pointer, length and an offset whose meaning depends on the item.
struct THTMLSpan {
  // Empty when there is no pointer or the length is 0 or less.
  std::string GetText() const;

  const char* Ptr = nullptr;
  int Length = 0;
  int Offset = 0;
};

class THTMLItem : public THTMLNode, public THTMLSpan {
 public:
  THTMLItem(const char* ptr, int length, int offset) : THTMLSpan{ptr, length, offset} {}
};

// Offset: the position before its first byte (-1 at the buffer's start).
class THTMLText : public THTMLItem {
 public:
  using THTMLItem::THTMLItem;
};

// The bytes between "<!--" and "-->".
class THTMLComment : public THTMLItem {
 public:
  using THTMLItem::THTMLItem;
};

// The bytes between "<%" and "%>"; Offset: the position of its "<" (the block is Length + 4 long).
class THTMLServerScript : public THTMLItem {
 public:
  using THTMLItem::THTMLItem;
  std::string GetScript() const { return GetText(); }
};

class THTMLParam {
 public:
  std::string GetName() const { return Name.GetText(); }
  std::string GetValue() const { return Value.GetText(); }

  THTMLSpan Raw;    // the attribute's text with the blank (or ">") after its value
  THTMLSpan Name;
  THTMLSpan Value;  // without surrounding quotes
};

class THTMLTag : public THTMLNode {
 public:
  // Problems go to *OnError when it is set; the attributes take their memory from Memory.
  explicit THTMLTag(const THTMLErrorEvent* onError = nullptr,
                    std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : OnError(onError), Params(memory) {}
  // Reads the name and attributes of the tag text between "<" and ">" (N bytes at Content; the
  // byte after them is the tag's ">").
  void ParseTag(const char* content, int n);
  std::string GetName() const { return Name.GetText(); }

  const THTMLErrorEvent* OnError;  // the parser's
  THTMLSpan Name;   // up to the first blank outside quotes; an end tag's name keeps its "/"
  THTMLSpan Whole;  // everything between "<" and ">"
  std::pmr::vector<THTMLParam> Params;

 private:
  static void AddParam(std::pmr::vector<THTMLParam>& params, const char* content, int rawFrom,
                       int rawTo, int nameFrom, int nameTo, int valueFrom, int valueTo);
};

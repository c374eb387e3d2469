#pragma once
// The pieces a page splits into: text, tag, comment and server-script items. An item is a span of
// the tokenizer's buffer and the list keeps no more than where each one lies: texts are copied
// out only by the getters, and a tag's name and attributes are read from its text when asked for.
// Spans are valid only while the buffer is unchanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Receives a problem's message and the text it concerns.
using THTMLErrorEvent = std::function<void(const std::string& message, const std::string& context)>;

// Bytes of the buffer: pointer, length and an offset whose meaning depends on the item.
struct THTMLSpan {
  // Empty when there is no pointer or the length is 0 or less.
  std::string GetText() const;

  const char* Ptr = nullptr;
  int Length = 0;
  int Offset = 0;
};

class THTMLParam {
 public:
  std::string GetName() const { return Name.GetText(); }
  std::string GetValue() const { return Value.GetText(); }

  THTMLSpan Raw;    // the attribute's text with the blank (or ">") after its value
  THTMLSpan Name;
  THTMLSpan Value;  // without surrounding quotes
};

// A tag's name and attributes, read from the tag text between "<" and ">".
class THTMLTag {
 public:
  // Reads the n bytes at content (the byte after them is the tag's ">"); problems go to
  // *onError when it is set.
  THTMLTag(const char* content, int n, const THTMLErrorEvent* onError = nullptr);
  // The problems reading the tag would report, without keeping anything.
  static void Check(const char* content, int n, const THTMLErrorEvent& onError);
  std::string GetName() const { return Name.GetText(); }

  THTMLSpan Name;   // up to the first blank outside quotes; an end tag's name keeps its "/"
  THTMLSpan Whole;  // everything between "<" and ">"
  std::vector<THTMLParam> Params;
};

enum class THTMLItemKind : std::uint8_t { Text, Tag, Comment, ServerScript };

// One item. Text: the bytes between two markup items, Offset the position before its first byte
// (-1 at the buffer's start). Tag: everything between "<" and ">", Offset 0. Comment: the bytes
// between "<!--" and "-->", Offset 0. Server script: the bytes between "<%" and "%>", Offset the
// position of its "<" (the block is Length + 4 long).
class THTMLItem : public THTMLSpan {
 public:
  // The name and attributes of a tag item.
  THTMLTag Tag() const { return THTMLTag(Ptr, Length); }
  std::string GetScript() const { return GetText(); }

  THTMLItemKind Kind = THTMLItemKind::Text;
};

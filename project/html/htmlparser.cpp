#include "project/html/htmlparser.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/wintext.h"
#include "project/html/htmlscan.h"

namespace {

// Elements whose body is text up to their end tag.
struct TTextBody {
  const char* tagName;
  const char* endTag;
  const char* missingEnd;
};
constexpr TTextBody kTextBodies[] = {{"script", "</script", "</script> not match"},
                                     {"style", "</style", "</style> not match"}};

const TTextBody* TextBodyOf(std::string_view tagName) {
  for (const TTextBody& body : kTextBodies)
    if (wintext::SameText(tagName, body.tagName)) return &body;
  return nullptr;
}

}  // namespace

void THTMLParser::SetBuffer(std::string bytes) {
  Reset();
  FBuffer = std::move(bytes);
}

void THTMLParser::ClearItems() {
  FItems.clear();
  FItems.shrink_to_fit();
}

void THTMLParser::Reset() {
  ClearItems();
  Start = 0;
  End = 0;
  TextStart = -1;
  // A parser that is reused must not read the next page as the body of a script or style.
  LastTagName = {};
}

THTMLItem THTMLParser::Item(int index) const {
  const TItemPlace& place = FItems[static_cast<size_t>(index)];
  const int start = static_cast<int>(place.Start);
  THTMLItem item;
  item.Ptr = FBuffer.data() + start;
  item.Length = static_cast<int>(place.Length);
  switch (start > 0 ? FBuffer[static_cast<size_t>(start - 1)] : '>') {
    case '<':
      item.Kind = THTMLItemKind::Tag;
      break;
    case '%':
      item.Kind = THTMLItemKind::ServerScript;
      item.Offset = start - 2;
      break;
    case '-':
      item.Kind = THTMLItemKind::Comment;
      break;
    default:
      item.Kind = THTMLItemKind::Text;
      item.Offset = start - 1;
  }
  return item;
}

void THTMLParser::Parse() {
  Reset();
  const char* buf = FBuffer.data();
  const int size = static_cast<int>(FBuffer.size());
  if (size == 0) return;
  if (!HtmlLooksLikeDocument(buf, size)) {
    AddItem(0, size);
    return;
  }
  // Each "<" starts at most one markup item and ends at most one text item.
  FItems.reserve(2 * static_cast<size_t>(std::count(buf, buf + size, '<')) + 1);
  for (;;) {
    if (buf[Start] == '<') {
      const int end = FindMarkupEnd();
      if (end < 0) return Fail("> not found", Start);
      AddMarkupItem(end);
    }
    const TTextBody* body = LastTagName.empty() ? nullptr : TextBodyOf(LastTagName);
    const int next = body ? FindTextNoCase(body->endTag, buf, size, End + 1)
                          : FindByte('<', buf, size, End + 1);
    if (next < 0) {
      if (body) return Fail(body->missingEnd, End + 1);
      return AddItem(TextStart + 1, size - TextStart - 1);
    }
    AddItem(TextStart + 1, next - TextStart - 1);
    Start = next;
  }
}

int THTMLParser::FindMarkupEnd() const {
  const char* buf = FBuffer.data();
  const int size = static_cast<int>(FBuffer.size());
  if (Start + 1 < size && buf[Start + 1] == '%') {
    const int close = FindTextNoCase("%>", buf, size, Start + 2);
    return close < 0 ? -1 : close + 1;
  }
  if (Start + 3 < size && std::memcmp(buf + Start + 1, "!--", 3) == 0) {
    const int close = FindTextNoCase("-->", buf, size, Start + 2);
    return close < 0 ? -1 : close + 2;
  }
  return FindByteOutsideQuotes('>', buf, size, Start + 1);
}

void THTMLParser::AddMarkupItem(int end) {
  const char* content = FBuffer.data() + Start + 1;
  const int length = end - Start - 1;
  if (length > 0) {
    if (content[0] == '%') {
      AddItem(Start + 2, length - 2);
    } else if (length >= 3 && std::memcmp(content, "!--", 3) == 0) {
      // "<!--->" has no bytes between the markers.
      AddItem(Start + 4, std::max(0, length - 5));
    } else {
      if (OnError) THTMLTag::Check(content, length, OnError);
      AddItem(Start + 1, length);
      LastTagName = THTMLTag::NameOf(content, length);
    }
  }
  Start = End = TextStart = end;
}

// Texts are added only when they hold a byte; markup items always.
void THTMLParser::AddItem(int start, int length) {
  const bool text = start == 0 || FBuffer[static_cast<size_t>(start - 1)] == '>';
  if (text && length <= 0) return;
  FItems.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)});
}

void THTMLParser::Fail(const char* message, int from) const {
  if (OnError) OnError(message, FBuffer.substr(std::min<std::size_t>(from, FBuffer.size())));
}

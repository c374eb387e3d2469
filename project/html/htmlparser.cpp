#include "project/html/htmlparser.h"

#include <algorithm>
#include <cstring>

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

const TTextBody* TextBodyOf(const std::string& tagName) {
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
  FMemory.Rewind();
}

template <typename T, typename... Args>
T* THTMLParser::AddItem(Args&&... args) {
  T* item = std::pmr::polymorphic_allocator<>(&FMemory).new_object<T>(std::forward<Args>(args)...);
  FItems.emplace_back(item);
  return item;
}

void THTMLParser::Reset() {
  ClearItems();
  Start = 0;
  End = 0;
  TextStart = -1;
  // A parser that is reused must not read the next page as the body of a script or style.
  LastTagName.clear();
}

void THTMLParser::Parse() {
  Reset();
  const char* buf = FBuffer.data();
  const int size = static_cast<int>(FBuffer.size());
  if (size == 0) return;
  if (!HtmlLooksLikeDocument(buf, size)) {
    AddTextItem(0, size);
    return;
  }
  // Each "<" starts at most one markup item and ends at most one text item.
  FItems.reserve(2 * std::count(buf, buf + size, '<') + 1);
  for (;;) {
    if (buf[Start] == '<') {
      const int end = FindMarkupEnd();
      if (end < 0) return Fail("> not found", Start);
      AddMarkupItem(end);
    }
    const TTextBody* body = TextBodyOf(LastTagName);
    const int next = body ? FindTextNoCase(body->endTag, buf, size, End + 1)
                          : FindByte('<', buf, size, End + 1);
    if (next < 0) {
      if (body) return Fail(body->missingEnd, End + 1);
      return AddTextItem(TextStart + 1, size);
    }
    AddTextItem(TextStart + 1, next);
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
  const char* buf = FBuffer.data();
  const int length = end - Start - 1;
  if (length > 0) {
    const char* content = buf + Start + 1;
    if (content[0] == '%') {
      AddItem<THTMLServerScript>(content + 1, length - 2, Start);
    } else if (length >= 3 && std::memcmp(content, "!--", 3) == 0) {
      // "<!--->" has no bytes between the markers.
      AddItem<THTMLComment>(content + 3, std::max(0, length - 5), 0);
    } else {
      THTMLTag* tag = AddItem<THTMLTag>(&OnError, &FMemory);
      tag->ParseTag(content, length);
      LastTagName = tag->GetName();
    }
  }
  Start = End = TextStart = end;
}

void THTMLParser::AddTextItem(int from, int to) {
  if (to > from) AddItem<THTMLText>(FBuffer.data() + from, to - from, from - 1);
}

void THTMLParser::Fail(const char* message, int from) const {
  if (OnError) OnError(message, FBuffer.substr(std::min<std::size_t>(from, FBuffer.size())));
}

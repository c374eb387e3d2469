/*
 * Cuts the page in one forward pass. Each round of ParseMarkup finds the end of the markup at
 * Start, records it, then looks for the next markup and records the text between. Start, End and
 * TextStart meet on the closing ">" after each markup, and Body, set by a script or style tag,
 * makes the next search look for that element's end tag instead of any "<". Item rebuilds an
 * item's kind from the recorded place and the buffer, so the two must stay in step.
 */
#include "project/html/htmlparser.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/text/wintext.h"
#include "project/html/htmlscan.h"

struct THTMLParser::TTextBody {
  std::string_view tagName;
  const char* endTag;
  const char* missingEnd;
};

namespace {

constexpr THTMLParser::TTextBody kTextBodies[] = {{"script", "</script", "</script> not match"},
                                                  {"style", "</style", "</style> not match"}};

// The body of the tag whose text (between "<" and ">") is the n bytes at content: its name, up to
// the first blank outside quotes, is one of the names above.
const THTMLParser::TTextBody* TextBodyOf(const char* content, int n) {
  // The test of the next byte keeps longer names out: "scripts" has an "s" where a blank must
  // stand. "/script" differs in its first byte, so an end tag opens no body.
  for (const THTMLParser::TTextBody& body : kTextBodies) {
    const int length = static_cast<int>(body.tagName.size());
    if (n >= length && (n == length || IsHtmlBlank(content[length])) &&
        wintext::SameText({content, body.tagName.size()}, body.tagName))
      return &body;
  }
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
  Body = nullptr;
}

THTMLItem THTMLParser::Item(int index) const {
  const TItemPlace& place = FItems[static_cast<size_t>(index)];
  const int start = static_cast<int>(place.Start);
  THTMLItem item;
  item.Ptr = FBuffer.data() + start;
  item.Length = static_cast<int>(place.Length);
  // Markup is recorded from just after its opening marker and text from just after a ">" or at 0,
  // so one byte tells them apart. In "<b>hi" the tag starts at 1, after "<", and the text at 3,
  // after ">", with Offset 2.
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
  const int size = static_cast<int>(FBuffer.size());
  if (HtmlLooksLikeDocument(FBuffer.data(), size)) return ParseMarkup();
  Reset();
  AddText(0, size);
}

void THTMLParser::ParseMarkup() {
  Reset();
  const char* buf = FBuffer.data();
  const int size = static_cast<int>(FBuffer.size());
  if (size == 0) return;
  // Each "<" starts at most one markup item and ends at most one text item.
  FItems.reserve(2 * CountByte('<', buf, FBuffer.size()) + 1);
  for (;;) {
    if (buf[Start] == '<') {
      const int end = FindMarkupEnd();
      if (end < 0) return Fail("> not found", Start);
      AddMarkupItem(end);
    }
    const int next =
        Body ? FindTextNoCase(Body->endTag, buf, size, End + 1) : FindByte('<', buf, size, End + 1);
    if (next < 0) {
      // The unended body is not recorded; the item of its tag stays.
      if (Body) return Fail(Body->missingEnd, End + 1);
      return AddText(TextStart + 1, size - TextStart - 1);
    }
    AddText(TextStart + 1, next - TextStart - 1);
    Start = next;
  }
}

// Gives the position of the ">" that ends the markup at Start, or -1; quotes count only in a tag.
int THTMLParser::FindMarkupEnd() const {
  const char* buf = FBuffer.data();
  const int size = static_cast<int>(FBuffer.size());
  if (Start + 1 < size && buf[Start + 1] == '%') {
    const int close = FindTextNoCase("%>", buf, size, Start + 2);
    return close < 0 ? -1 : close + 1;
  }
  if (Start + 3 < size && std::memcmp(buf + Start + 1, "!--", 3) == 0) {
    // Starting at the first "-" lets the two markers share dashes, so "<!-->" is a whole comment.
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
      AddMarkup(Start + 2, length - 2);
    } else if (length >= 3 && std::memcmp(content, "!--", 3) == 0) {
      // "<!--->" has no bytes between the markers.
      AddMarkup(Start + 4, std::max(0, length - 5));
    } else {
      if (OnError) THTMLTag::Check(content, length, OnError);
      AddMarkup(Start + 1, length);
      Body = TextBodyOf(content, length);
    }
  }
  // An empty "<>" records nothing but still moves the positions on, so its bytes join no text.
  Start = End = TextStart = end;
}

void THTMLParser::Fail(const char* message, int from) const {
  if (OnError) OnError(message, FBuffer.substr(std::min<std::size_t>(from, FBuffer.size())));
}

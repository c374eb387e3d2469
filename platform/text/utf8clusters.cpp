#include "platform/text/utf8clusters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include "platform/text/utf8chars.h"

namespace utf8 {
namespace {

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

TClusterCounts& Counts() {
  thread_local TClusterCounts counts;
  return counts;
}
constexpr std::size_t kFirmSearch = 1024;

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The code point at text[at] and its bytes; kNotUtf8 for a byte that starts none.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    length = 1;
    return byte;
  }
  length = CharLength(text, at);
  return length == 1 ? kNotUtf8 : CharAt(text, at);
}

// ICU's properties of the first two planes, where nearly all text is, read once into a table:
// the cluster break class in the low bits, then whether the character is wide and an emoji.
constexpr char32_t kTabled = 0x20000;
constexpr std::uint8_t kWideBit = 0x40, kEmojiBit = 0x80, kClassBits = 0x3F;

bool IcuWide(UChar32 c) {
  const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ||
         u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION);
}

std::uint8_t IcuProperties(char32_t cp) {
  const auto c = static_cast<UChar32>(cp);
  return static_cast<std::uint8_t>(u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK) |
                                   (IcuWide(c) ? kWideBit : 0) |
                                   (u_hasBinaryProperty(c, UCHAR_EMOJI) ? kEmojiBit : 0));
}

std::uint8_t Properties(char32_t cp) {
  static const std::unique_ptr<std::uint8_t[]> table = [] {
    auto t = std::make_unique<std::uint8_t[]>(kTabled);
    for (char32_t c = 0; c < kTabled; ++c) t[c] = IcuProperties(c);
    return t;
  }();
  return cp < kTabled ? table[cp] : IcuProperties(cp);
}

int BreakClass(char32_t cp) {
  if (cp < 0x300)
    return cp == '\r'                                             ? U_GCB_CR
           : cp == '\n'                                           ? U_GCB_LF
           : cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD ? U_GCB_CONTROL
                                                                  : U_GCB_OTHER;
  return Properties(cp) & kClassBits;
}

// Whether there is a boundary between two characters whatever stands around them: no rule of
// clusters joins them, and none looks past them (a ZWJ before a pictograph, two regional
// indicators and, in newer tables, a mark before an Indic consonant depend on what stands
// before). Nearly every boundary of a text in any script is one: a run of text without one is a
// run of flags, marks or joiners.
bool FirmBetween(char32_t before, char32_t after) {
  if (before == kNotUtf8 || after == kNotUtf8) return true;
  const int b = BreakClass(before), a = BreakClass(after);
  if (b == U_GCB_CR) return a != U_GCB_LF;
  if (b == U_GCB_CONTROL || b == U_GCB_LF) return true;
  if (a == U_GCB_CONTROL || a == U_GCB_CR || a == U_GCB_LF) return true;
  if (a == U_GCB_EXTEND || a == U_GCB_ZWJ || a == U_GCB_SPACING_MARK) return false;
  switch (b) {
    case U_GCB_PREPEND:
    case U_GCB_ZWJ:
      return false;
    case U_GCB_REGIONAL_INDICATOR:
      return a != U_GCB_REGIONAL_INDICATOR;
    case U_GCB_L:
      return a != U_GCB_L && a != U_GCB_V && a != U_GCB_LV && a != U_GCB_LVT;
    case U_GCB_LV:
    case U_GCB_V:
      return a != U_GCB_V && a != U_GCB_T;
    case U_GCB_LVT:
    case U_GCB_T:
      return a != U_GCB_T;
    case U_GCB_EXTEND:
      return after < 0x900 || after >= 0xD80;  // the Indic scripts whose conjuncts may join
    default:
      return true;
  }
}

// A character break iterator. A single question sets it on its text each time: a text may
// change between questions at the same address. A walk sets it once on the text it walks.
class TClusterIterator {
 public:
  TClusterIterator() {
    UErrorCode status = U_ZERO_ERROR;
    iterator_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_FAILURE(status)) iterator_.reset();
  }
  ~TClusterIterator() { utext_close(&text_); }
  TClusterIterator(const TClusterIterator&) = delete;
  TClusterIterator& operator=(const TClusterIterator&) = delete;

  // The boundary after at, which is one; text.size() without ICU.
  std::size_t Following(std::string_view text, std::size_t at) {
    if (!Set(text.substr(at))) return text.size();
    const int32_t next = ubrk_following(iterator_.get(), 0);
    return next == UBRK_DONE ? text.size() : at + static_cast<std::size_t>(next);
  }
  // Set on the whole text for a walk: the number of this setting, 0 without ICU.
  unsigned long long SetForWalk(std::string_view text) { return Set(text) ? ++settings_ : 0; }
  unsigned long long Settings() const { return settings_; }
  // The boundary after at in the text set for the walk.
  std::size_t FollowingInWalk(std::size_t at, std::size_t size) {
    const int32_t next = ubrk_following(iterator_.get(), static_cast<int32_t>(at));
    return next == UBRK_DONE ? size : static_cast<std::size_t>(next);
  }
  // ICU's last boundary before at; 0 without ICU.
  std::size_t Preceding(std::string_view text, std::size_t at) {
    if (!Set(text)) return 0;
    const int32_t before = ubrk_preceding(iterator_.get(), static_cast<int32_t>(at));
    return before == UBRK_DONE ? 0 : static_cast<std::size_t>(before);
  }

 private:
  struct TCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
  };

  bool Set(std::string_view text) {
    if (!iterator_ || text.size() > INT32_MAX) return false;
    ++Counts().icuSettings;
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&text_, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(iterator_.get(), &text_, &status);
    return U_SUCCESS(status);
  }

  std::unique_ptr<UBreakIterator, TCloser> iterator_;
  UText text_ = UTEXT_INITIALIZER;
  unsigned long long settings_ = 0;
};

TClusterIterator& Iterator() {
  thread_local TClusterIterator iterator;
  return iterator;
}

// The iterator of walks, per thread, kept apart from that of single questions.
TClusterIterator& WalkIterator() {
  thread_local TClusterIterator iterator;
  return iterator;
}

// The first byte of the first character that is not UTF-8 at or after at.
std::size_t NextMalformed(std::string_view text, std::size_t at) {
  for (std::size_t length = 0; at < text.size(); at += length)
    if (Decode(text, at, length) == kNotUtf8) return at;
  return text.size();
}

// Lead bytes of two-byte characters that join nothing after them (Latin, Greek, Cyrillic and
// Armenian letters and signs, no mark among them), and first bytes of characters that join
// nothing before them (these, ASCII, and bytes that start no character): every mark and joiner
// lies at U+0300 or beyond.
struct TJoinTables {
  bool plainLead[256] = {};
  bool joinsNothingBefore[256] = {};
  constexpr TJoinTables() {
    for (int b = 0xC2; b <= 0xD5; ++b)
      plainLead[b] = b != 0xCC && b != 0xCD && b != 0xD2;  // U+0300-037F, U+0480-04BF hold marks
    for (int b = 0; b < 0xC2; ++b) joinsNothingBefore[b] = true;
    for (int b = 0xC2; b <= 0xD5; ++b) joinsNothingBefore[b] = plainLead[b];
  }
};
constexpr TJoinTables kJoin;

// The end of the cluster at text[at] when it is such a two-byte character followed by one that
// joins nothing before it; 0 otherwise.
std::size_t PlainTwoByteCluster(std::string_view text, std::size_t at) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (!kJoin.plainLead[byte(at)] || at + 1 >= text.size() || (byte(at + 1) & 0xC0) != 0x80)
    return 0;
  return at + 2 == text.size() || kJoin.joinsNothingBefore[byte(at + 2)] ? at + 2 : 0;
}

// The end of the cluster at text[at]; joined(at) gives ICU's boundary after at where the
// characters around the first one's end do not settle it.
template <typename Joined>
std::size_t NextClusterWith(std::string_view text, std::size_t at, Joined joined) {
  if (at >= text.size()) return text.size();
  if (const std::size_t end = PlainTwoByteCluster(text, at)) return end;
  std::size_t length = 0;
  const char32_t first = Decode(text, at, length);
  const std::size_t next = at + length;
  if (next >= text.size() || (first < 0x80 && IsAscii(text[next]) && first != '\r')) return next;
  std::size_t nextLength = 0;
  if (FirmBetween(first, Decode(text, next, nextLength))) return next;
  // ICU joins what follows; a byte that is not UTF-8 ends the cluster before it.
  return NextMalformed(text.substr(0, joined(at)), next);
}

// A boundary at or before at (a character's start) from which a walk forward meets the clusters
// of the whole text: the last firm one within kFirmSearch bytes; else ICU's last boundary at or
// before at (any boundary is such a place: the rules that look back stay inside a cluster or
// count regional indicators in pairs), moved past the last byte that is not UTF-8 before at.
std::size_t RestartBefore(std::string_view text, std::size_t at) {
  const std::size_t stop = at > kFirmSearch ? at - kFirmSearch : 0;
  std::size_t length = 0;
  std::size_t p = at;
  for (; p > stop; p = PrevChar(text, p)) {
    const std::size_t before = PrevChar(text, p);
    if (FirmBetween(Decode(text, before, length), Decode(text, p, length))) return p;
  }
  if (p == 0) return 0;
  ++Counts().icuSearches;
  std::size_t start = Iterator().Preceding(text, p + CharLength(text, p));
  for (std::size_t q = start; q < p; q += length)
    if (Decode(text, q, length) == kNotUtf8) start = q + 1;
  return start;
}

}  // namespace

std::size_t SingleCellRun(std::string_view text, std::size_t at, std::size_t most,
                          std::size_t* count) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t n = text.size();
  std::size_t run = 0;
  while (run < most && at < n) {
    if (most - run >= 8 && at + 9 <= n) {  // eight ASCII bytes before a character that joins none
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, sizeof word);
      if (!(word & 0x8080808080808080ull) && kJoin.joinsNothingBefore[byte(at + 8)] &&
          !std::memchr(text.data() + at, '\r', 8)) {
        at += 8;
        run += 8;
        continue;
      }
    }
    const unsigned char lead = byte(at);
    const bool twoByte = kJoin.plainLead[lead] && at + 1 < n && (byte(at + 1) & 0xC0) == 0x80;
    if ((lead >= 0x80 && !twoByte) || lead == '\r') break;  // CR LF is one cluster
    const std::size_t next = at + (twoByte ? 2 : 1);
    if (next < n && !kJoin.joinsNothingBefore[byte(next)]) break;
    at = next;
    ++run;
  }
  if (count) *count = run;
  return at;
}

std::size_t NextCluster(std::string_view text, std::size_t at) {
  ++Counts().steps;
  return NextClusterWith(text, at,
                         [text](std::size_t from) { return Iterator().Following(text, from); });
}

std::size_t TClusterWalk::Next(std::size_t at) {
  return NextClusterWith(text_, at, [this](std::size_t from) { return Joined(from); });
}

// Another walk may have set the shared iterator since: then it is set again.
std::size_t TClusterWalk::Joined(std::size_t at) {
  TClusterIterator& iterator = WalkIterator();
  if (settings_ == 0 || iterator.Settings() != settings_) settings_ = iterator.SetForWalk(text_);
  if (settings_ == 0) return Iterator().Following(text_, at);
  return iterator.FollowingInWalk(at, text_.size());
}

std::size_t PrevCluster(std::string_view text, std::size_t at) {
  ++Counts().steps;
  if (at == 0) return 0;
  if (at > text.size()) at = text.size();
  const std::size_t last = CharStart(text, at - 1);
  if (last == 0) return 0;
  const std::size_t before = PrevChar(text, last);
  std::size_t length = 0;
  if (at == last + CharLength(text, last) &&
      FirmBetween(Decode(text, before, length), Decode(text, last, length)))
    return last;
  // From a boundary before at, the clusters up to at.
  std::size_t start = RestartBefore(text, last);
  TClusterWalk walk(text);
  for (std::size_t next = walk.Next(start); next < at; next = walk.Next(start)) start = next;
  return start;
}

bool IsClusterBoundary(std::string_view text, std::size_t at) {
  if (at == 0 || at >= text.size()) return true;
  if (CharStart(text, at) != at) return false;
  const std::size_t before = PrevChar(text, at);
  std::size_t length = 0;
  if (FirmBetween(Decode(text, before, length), Decode(text, at, length))) return true;
  // The clusters from a boundary before at up to at.
  std::size_t start = RestartBefore(text, before);
  TClusterWalk walk(text);
  while (start < at) start = walk.Next(start);
  return start == at;
}

std::size_t ClusterStart(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  return IsClusterBoundary(text, at) ? at : PrevCluster(text, at);
}

int ClusterCells(std::string_view text, std::size_t at, std::size_t end) {
  // A cluster of one character below U+0800 is narrow: wide and emoji characters lie beyond.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0xE0 && at + (lead < 0x80 ? 1 : 2) >= end) return 1;
  std::size_t length = 0;
  const char32_t first = Decode(text, at, length);
  if (first < 0x80 && at + length >= end) return 1;
  if (first == kNotUtf8) return 1;
  const std::uint8_t properties = Properties(first);
  if (properties & kWideBit) return 2;
  // A character shown as text by default turns into a wide emoji with the emoji selector.
  if (!(properties & kEmojiBit)) return 1;
  const std::string_view rest = text.substr(at + length, end - at - length);
  return rest.find("\xEF\xB8\x8F") != std::string_view::npos ? 2 : 1;  // U+FE0F
}

std::size_t Cells(std::string_view text) {
  std::size_t cells = 0, run = 0;
  TClusterWalk walk(text);
  for (std::size_t at = 0; at < text.size();) {
    at = SingleCellRun(text, at, text.size(), &run);
    cells += run;
    if (at >= text.size()) break;
    const std::size_t end = walk.Next(at);
    cells += static_cast<std::size_t>(ClusterCells(text, at, end));
    at = end;
  }
  return cells;
}

std::size_t CellOffset(std::string_view text, std::size_t cell, std::size_t* start) {
  std::size_t at = 0, reached = 0, run = 0;
  TClusterWalk walk(text);
  while (at < text.size()) {
    at = SingleCellRun(text, at, cell - reached, &run);
    reached += run;
    if (at >= text.size()) break;
    const std::size_t end = walk.Next(at);
    const auto cells = static_cast<std::size_t>(ClusterCells(text, at, end));
    if (reached + cells > cell) break;
    reached += cells;
    at = end;
  }
  if (start) *start = reached;
  return at;
}

std::size_t CellsPrefix(std::string_view text, std::size_t cells) {
  std::size_t at = 0, reached = 0, run = 0;
  TClusterWalk walk(text);
  while (at < text.size() && reached < cells) {
    at = SingleCellRun(text, at, cells - reached, &run);
    reached += run;
    if (at >= text.size() || reached >= cells) break;
    const std::size_t end = walk.Next(at);
    reached += static_cast<std::size_t>(ClusterCells(text, at, end));
    at = end;
  }
  return at;
}

std::size_t BoundaryBefore(std::string_view text, std::size_t at) {
  if (at > text.size()) at = text.size();
  const std::size_t start = CharStart(text, at);
  if (start == 0) return 0;
  return RestartBefore(text, PrevChar(text, start));  // the last character that ends by at
}

TClusterCounts ClusterCounts() { return Counts(); }

std::size_t FirmBoundaryAfter(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  at = CharStart(text, at);
  const std::size_t stop = std::min(text.size(), at + kFirmSearch);
  std::size_t length = 0;
  while (at < stop) {
    const std::size_t next = NextChar(text, at);
    if (next >= text.size()) break;
    if (FirmBetween(Decode(text, at, length), Decode(text, next, length))) return next;
    at = next;
  }
  return text.size();  // none near: the text's end
}

}  // namespace utf8

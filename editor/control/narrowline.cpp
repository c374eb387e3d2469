#include "editor/control/narrowline.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The clusters of the line being narrowed: one ICU walk over it, and where the last cluster
// narrowed through it ends.
struct TClusters {
  explicit TClusters(std::string_view line) : walk(line) {}
  utf8::TClusterWalk walk;
  std::size_t end = 0;
};

// Narrows the character at `at` into `out` at `n`; its bytes. A character that joins the cluster
// before it adds nothing; a cluster's first character gives 'a' or DEL, and a second byte for the
// right half of a wide cluster.
std::size_t NarrowChar(std::string_view line, std::size_t at, char* out, std::size_t& n,
                       TClusters& clusters) {
  const auto lead = static_cast<unsigned char>(line[at]);
  const auto next = at + 1 < line.size() ? static_cast<unsigned char>(line[at + 1]) : 0;
  if (lead >= 0xD0 && lead <= 0xD1 && (next & 0xC0) == 0x80) {  // Cyrillic letters
    out[n++] = 'a';
    return 2;
  }
  const std::size_t length = utf8::CharLength(line, at);
  // Where the last cluster ends the next one starts; past it, after characters taken without
  // the walk, the text says.
  if (at < clusters.end || (at > clusters.end && !utf8::IsClusterBoundary(line, at))) return length;
  clusters.end = clusters.walk.Next(at);
  const char32_t c = utf8::CharAt(line, at);
  out[n++] = lead < 0x80 ? static_cast<char>(lead) : wintext::IsLetterOrDigit(c) ? 'a' : '\x7F';
  if (utf8::ClusterCells(line, at, clusters.end) > 1) out[n++] = kRightHalf;
  return length;
}

// Narrows the characters from `at` up to `end` (the last may reach beyond) into `out` at `n`,
// keeping the tabs' offsets in `tabs`.
void NarrowChars(std::string_view line, std::size_t& at, std::size_t end, char* out, std::size_t& n,
                 int* tabs, std::size_t& tabCount, TClusters& clusters) {
  while (at < end) {
    const char c = line[at];
    if (c == '\t') tabs[tabCount++] = static_cast<int>(n);
    // An ASCII character is a cluster of one cell unless what follows joins it.
    if (static_cast<unsigned char>(c) < 0x80 &&
        (at + 1 == line.size() || static_cast<unsigned char>(line[at + 1]) < 0x80)) {
      out[n++] = c;
      ++at;
    } else {
      at += NarrowChar(line, at, out, n, clusters);
    }
  }
}

#if defined(__x86_64__)
bool HasBlockInstructions() {
  static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
  return has;
}

// For each eight-bit mask of bytes to drop, the offsets of the bytes kept, in order (0x80 after
// them gives a zero byte).
struct TKeptBytes {
  std::uint64_t offsets[256];
  constexpr TKeptBytes() : offsets() {
    for (int mask = 0; mask < 256; ++mask) {
      std::uint64_t packed = 0;
      int kept = 0;
      for (int i = 0; i < 8; ++i)
        if (!(mask >> i & 1)) packed |= static_cast<std::uint64_t>(i) << (8 * kept++);
      for (; kept < 8; ++kept) packed |= std::uint64_t{0x80} << (8 * kept);
      offsets[mask] = packed;
    }
  }
};
constexpr TKeptBytes kKeptBytes;
#else
bool HasBlockInstructions() { return false; }
#endif

}  // namespace

std::string_view TLineNarrower::Narrow(std::string_view line) {
  narrowedBytes_ += line.size();
  return HasBlockInstructions() ? NarrowByBlocks(line) : NarrowPortably(line);
}

std::string TLineNarrower::Take(std::string_view narrowed) {
  buffer_.resize(narrowed.size());
  std::string taken = std::move(buffer_);
  buffer_.clear();
  return taken;
}

void TLineNarrower::Reserve(std::size_t size, std::size_t tabs) {
  // Room to spare, so that a line typed into is not moved to a bigger buffer at each key.
  if (buffer_.size() < size) buffer_.resize(size + size / 8);
  if (tabs_.size() < tabs) tabs_.resize(tabs);
  tabCount_ = 0;
}

std::string_view TLineNarrower::NarrowPortably(std::string_view line) {
  Reserve(line.size(), static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')));
  char* out = buffer_.data();
  std::size_t n = 0;
  std::size_t at = 0;
  TClusters clusters(line);
  NarrowChars(line, at, line.size(), out, n, tabs_.data(), tabCount_, clusters);
  return std::string_view(out, n);
}

#if defined(__x86_64__)
// Sixteen bytes at a time while they hold ASCII and whole two-byte Cyrillic letters (U+0400 to
// U+047F), the text of most lines: a letter's first byte becomes 'a', its second goes.
__attribute__((target("ssse3,popcnt"))) std::string_view TLineNarrower::NarrowByBlocks(
    std::string_view line) {
  constexpr std::size_t kBlock = 16;
  // A block holds at most kBlock tabs, and two more are written past the last one found: the room
  // for tabs grows before a block that might not fit.
  constexpr std::size_t kBlockTabs = kBlock + 2;
  Reserve(line.size() + kBlock, kBlockTabs);
  int* tabs = tabs_.data();
  std::size_t tabCount = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  char* out = buffer_.data();
  std::size_t n = 0;
  std::size_t at = 0;
  unsigned carried = 0;  // the last block ended with a letter's first byte
  TClusters clusters(line);
  const __m128i tab = _mm_set1_epi8('\t'), letter = _mm_set1_epi8('a');
  const __m128i leadBits = _mm_set1_epi8(static_cast<char>(0xFE)),
                leadByte = _mm_set1_epi8(static_cast<char>(0xD0)),
                trailBits = _mm_set1_epi8(static_cast<char>(0xC0)),
                trailByte = _mm_set1_epi8(static_cast<char>(0x80));
  while (at < line.size()) {
    if (tabCount + kBlockTabs > tabs_.size()) {
      tabs_.resize(2 * tabs_.size() + kBlockTabs);
      tabs = tabs_.data();
    }
    const std::size_t count = std::min(kBlock, line.size() - at);
    alignas(16) unsigned char padded[kBlock] = {};  // the line's last bytes, then zeros
    const unsigned char* from = bytes + at;
    if (count < kBlock) from = static_cast<const unsigned char*>(std::memcpy(padded, from, count));
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
    const __m128i leadMask = _mm_cmpeq_epi8(_mm_and_si128(block, leadBits), leadByte);
    const auto leads = static_cast<unsigned>(_mm_movemask_epi8(leadMask));
    const auto trails = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(block, trailBits), trailByte)));
    // A letter cut by the line's end meets the padding's zeros and fails the first test.
    if (trails != (((leads << 1) | carried) & 0xFFFF) || high != (leads | trails)) {
      if (carried) {  // the letter begun is whole, or its first byte stands alone
        if (trails & 1)
          ++at;
        else
          --at, --n;
        carried = 0;
      }
      NarrowChars(line, at, std::min(at + kBlock, line.size()), out, n, tabs, tabCount, clusters);
      continue;
    }
    carried = leads >> 15;
    const auto tabBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tab)));
    // The first two tabs without a branch (a missing one is written past the count), the rest
    // one by one.
    const auto offset = [&](unsigned bits) {
      const int i = __builtin_ctz(bits | 0x10000);
      return static_cast<int>(n) + i - __builtin_popcount(trails & ((1u << i) - 1));
    };
    unsigned bits = tabBits;
    tabs[tabCount] = offset(bits);
    bits &= bits - 1;
    tabs[tabCount + 1] = offset(bits);
    bits &= bits - 1;
    std::size_t next = tabCount + 2;
    for (; bits; bits &= bits - 1) tabs[next++] = offset(bits);
    tabCount += static_cast<std::size_t>(__builtin_popcount(tabBits));
    const __m128i mapped =
        _mm_or_si128(_mm_andnot_si128(leadMask, block), _mm_and_si128(leadMask, letter));
    const unsigned lowTrails = trails & 0xFF, highTrails = trails >> 8;
    const __m128i order = _mm_set_epi64x(
        static_cast<long long>(kKeptBytes.offsets[highTrails] + 0x0808080808080808ull),
        static_cast<long long>(kKeptBytes.offsets[lowTrails]));
    const __m128i packed = _mm_shuffle_epi8(mapped, order);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n + 8 - __builtin_popcount(lowTrails)),
                     _mm_srli_si128(packed, 8));
    n += count - static_cast<std::size_t>(__builtin_popcount(trails));
    at += count;
  }
  if (carried) {  // the line ends with a letter's first byte alone
    --at, --n;
    NarrowChars(line, at, line.size(), out, n, tabs, tabCount, clusters);
  }
  tabCount_ = tabCount;
  return std::string_view(out, n);
}
#else
std::string_view TLineNarrower::NarrowByBlocks(std::string_view line) {
  return NarrowPortably(line);
}
#endif

#pragma once
// 16 bytes of text compared at once through the compiler's vector extension (SSE2, NEON), for the
// scans of the search engines. A comparison gives a mask: 0xFF in the bytes where it holds.
#include <cstdint>
#include <cstring>

namespace byteblock {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "masks are read as little-endian words");

using TBlock = unsigned char __attribute__((vector_size(16)));
inline constexpr int kBlock = sizeof(TBlock);

inline TBlock Splat(unsigned char byte) {
  TBlock block;
  for (int i = 0; i < kBlock; ++i) block[i] = byte;
  return block;
}

inline TBlock Load(const char* at) {
  TBlock block;
  std::memcpy(&block, at, kBlock);
  return block;
}

template <typename TMask>
bool Any(const TMask& mask) {
  std::uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Bit i set where byte i of the mask is.
template <typename TMask>
unsigned Bits(const TMask& mask) {
  std::uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  // One bit of each byte, gathered into the top byte by the multiplication.
  constexpr std::uint64_t kLowBits = 0x0101010101010101, kGather = 0x0102040810204080;
  const auto low = static_cast<unsigned>(((halves[0] & kLowBits) * kGather) >> 56);
  const auto high = static_cast<unsigned>(((halves[1] & kLowBits) * kGather) >> 56);
  return low | high << 8;
}

inline int LowestBit(unsigned bits) { return __builtin_ctz(bits); }
inline int HighestBit(unsigned bits) { return 31 - __builtin_clz(bits); }

}  // namespace byteblock

#include "platform/core/random.h"

#include <chrono>
#include <random>

namespace core {
namespace {

std::mt19937& Generator() {
  static std::mt19937 g(12345u);
  return g;
}

}  // namespace

void Randomize() {
  std::random_device rd;
  // The clock's low bits: its count does not fit an unsigned.
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  Generator().seed(rd() ^ static_cast<unsigned>(ticks));
}

void RandSeed(unsigned seed) { Generator().seed(seed); }

int Random(int range) {
  if (range <= 0) return 0;
  return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}

}  // namespace core

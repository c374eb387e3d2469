#pragma once
// Channel level tables of the fixed palettes and, for each, the nearest level of every channel
// value (the lower level on a tie).
#include <array>
#include <cstdint>
#include <vector>

namespace reduce {

struct LevelTable {
  std::vector<int> levels;
  std::array<std::uint8_t, 256> nearest{};
};

const LevelTable& Levels4();
const LevelTable& Levels6();
const LevelTable& Levels7();
const LevelTable& Levels8();

}  // namespace reduce

/*
 * Holds four fixed sets of channel levels, each with a lookup from a channel value to the index of
 * its nearest level. A table is built on the first call of its function and shared by later
 * callers.
 */
#include "images/reduce/levels.h"

#include <cstdlib>

namespace reduce {

namespace {

LevelTable MakeTable(std::vector<int> levels) {
  LevelTable table{std::move(levels), {}};
  for (int v = 0; v < 256; ++v) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < table.levels.size(); ++i)
      if (std::abs(v - table.levels[i]) < std::abs(v - table.levels[best])) best = i;
    // With levels 0, 85, 170 and 255, value 42 gets index 0 and value 43 index 1.
    table.nearest[std::size_t(v)] = std::uint8_t(best);
  }
  return table;
}

}  // namespace

const LevelTable& Levels4() {
  static const LevelTable table = MakeTable({0, 85, 170, 255});
  return table;
}
const LevelTable& Levels6() {
  static const LevelTable table = MakeTable({0, 51, 102, 153, 204, 255});
  return table;
}
const LevelTable& Levels7() {
  static const LevelTable table = MakeTable({0, 43, 85, 128, 170, 213, 255});
  return table;
}
const LevelTable& Levels8() {
  static const LevelTable table = MakeTable({0, 36, 73, 109, 146, 182, 219, 255});
  return table;
}

}  // namespace reduce

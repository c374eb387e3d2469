#pragma once
// The program's random generator: seeded from the clock at start; tests may seed it.

namespace core {

void Randomize();
void RandSeed(unsigned seed);
int Random(int range);  // 0 .. range-1

}  // namespace core

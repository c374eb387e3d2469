#pragma once
// What the guarded dispatch caught, in order.
#include <string>
#include <vector>

namespace barstest {

std::vector<std::string>& GuardedEscapes();

}  // namespace barstest

#pragma once
// Names of numbered layout sections: a prefix and a decimal number without leading zeros.
#include <optional>
#include <string_view>

// The number of `name` when it is `prefix` (ignoring case) followed by such a number within int.
std::optional<int> NumberAfter(std::string_view name, std::string_view prefix);

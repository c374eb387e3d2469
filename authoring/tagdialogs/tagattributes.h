#pragma once
// Attribute texts of the tag dialogs.
#include <string>
#include <utility>
#include <vector>

// " NAME=\"value\"" for each pair whose value is not empty, in the given order; a double quote
// of a value is written as "&quot;".
std::string CommonAttributes(const std::vector<std::pair<std::string, std::string>>& attributes);

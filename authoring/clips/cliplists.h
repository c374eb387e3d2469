#pragma once
// The fixed lists of the text clips window: HTML tags ("/" marks a pair) and attribute names.
#include <string>
#include <vector>

const std::vector<std::string>& ClipTags();
const std::vector<std::string>& ClipAttributes();

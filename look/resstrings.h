#pragma once
// Captions, colour names and messages of the bar framework pass through here: with a
// translation installed, a text found among its sources becomes the matching target.
#include <string>
#include <string_view>
#include <vector>

// `text`, or its translation (Windows-1251).
std::string LoadLocalizedResString(std::string_view text);
// Installs a translation (sources[i] becomes targets[i]); empty lists remove it.
void SetResStringTranslation(std::vector<std::string> sources, std::vector<std::string> targets);

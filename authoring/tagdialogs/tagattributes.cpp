#include "authoring/tagdialogs/tagattributes.h"

std::string CommonAttributes(const std::vector<std::pair<std::string, std::string>>& attributes) {
  std::string text;
  for (const auto& [name, value] : attributes)
    if (!value.empty()) text += " " + name + "=\"" + value + "\"";
  return text;
}

/*
 * Joins name and value pairs into tag text; the leading space of each lets it follow a tag name
 * directly.
 */
#include "authoring/tagdialogs/tagattributes.h"

#include "authoring/common/markup.h"

std::string CommonAttributes(const std::vector<std::pair<std::string, std::string>>& attributes) {
  std::string text;
  for (const auto& [name, value] : attributes)
    if (!value.empty()) text += " " + name + "=\"" + AttrText(value) + "\"";
  return text;
}

#pragma once
// The Format menu's text transforms and code-page conversions, by command id.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TTextTransform = std::function<std::string(std::string_view)>;

struct TTextCommand {
  const char* Id;
  const char* Caption;
  TTextTransform Transform;
};

// Selection transforms: one replace of the selection (or, asked, of the whole page).
const std::vector<TTextCommand>& SelectionTransforms();
// Code-page conversions: a whole page is converted in place of its text.
const std::vector<TTextCommand>& CodePageConversions();

#pragma once
// The Format menu's text transforms, keyboard-layout fixes and code-page conversions, by
// command id.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TTextTransform = std::function<std::string(std::string_view)>;

struct TTextCommand {
  const char* Id;
  std::string Caption;
  TTextTransform Transform;
};

// Selection transforms: one replace of the selection (or, asked, of the whole page).
const std::vector<TTextCommand>& SelectionTransforms();
// The keyboard-layout fixes: text typed in the wrong layout, retyped in the other; applied as
// the selection transforms are.
const std::vector<TTextCommand>& KeyboardLayoutFixes();
// Code-page conversions: a whole page is converted in place of its text.
const std::vector<TTextCommand>& CodePageConversions();

#pragma once
// Colour identifiers as settings and completion markup write them: the names of the editor's
// colour constants ("clRed", "clMoneyGreen", "clBtnFace" ...), or a number, decimal or
// "$"-hexadecimal.
#include <optional>
#include <string_view>

#include "editor/codeedit_colors.h"

std::optional<TColor> IdentToColor(std::string_view text);

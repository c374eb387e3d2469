#pragma once
// Colour identifiers as settings and completion markup write them: the names of the editor's
// colour constants ("clRed", "clMoneyGreen", "clBtnFace" ...), or a number, decimal or
// "$"-hexadecimal.
#include <optional>
#include <string_view>

#include "editor/render/colors.h"

std::optional<TColor> IdentToColor(std::string_view text);

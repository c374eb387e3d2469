#pragma once
// The text of a short cut as menus show it beside their commands ("Ctrl+O"), Windows-1251.
#include <string>

#include "platform/shortcut.h"

std::string ShortCutToText(TShortCut shortCut);

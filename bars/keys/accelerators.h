#pragma once
// Accelerator keys: whether a key pressed with its shift state chooses a caption's accelerator
// character (letters of either case, digits, Cyrillic letters by their place on the keyboard).
#include <string>

#include "platform/keys/keycodes.h"

bool AcceleratorMatches(const std::string& caption, TKeyCode key, TShiftState shift);
// Whether a typed character (either case) chooses the caption's accelerator; Ctrl types none.
bool AcceleratorMatchesChar(const std::string& caption, char32_t typed, TShiftState shift);

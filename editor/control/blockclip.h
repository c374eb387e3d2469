#pragma once
// The editor's private clipboard format: one selection-mode byte, then the text and a zero byte.
#include <string>
#include <string_view>

#include "editor/buffer/types.h"

// False, leaving mode and text alone, when the first byte is no selection mode or the text has
// no terminating zero byte (data cut short).
bool DecodeClipboardBlock(std::string_view data, TCodeSelectionMode& mode, std::string& text);

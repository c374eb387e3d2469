#pragma once
// A name a server gave, as the remote browser shows it.
#include <QString>
#include <string_view>

// The name (text, see TServerNames::Shown) with every control, format and direction character
// written as an escape ("\x07", "\x00", "\u202E"): no name hides, breaks or reorders what stands
// beside it.
QString EscapedName(std::string_view name);

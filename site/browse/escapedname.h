#pragma once
// A name a server gave, as the remote browser shows it.
#include <QString>
#include <string_view>

// The name's letters (UTF-8, else Windows-1251) with every control, format and direction
// character written as an escape ("\x07", "\x00", "\u202E"): no name hides, breaks or reorders
// what stands beside it.
QString EscapedPeerName(std::string_view name);

#pragma once
// Shortens a path to a width by replacing the end of its folder part with "...", keeping the
// file name after the last "\" or "/"; a name that still does not fit is cut at its end.
#include <functional>
#include <string>

using TTextWidth = std::function<int(const std::string&)>;

std::string ShortenPathText(const std::string& text, int maxWidth, const TTextWidth& width);

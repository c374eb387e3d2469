/*
 * Tests text for a CR or LF, and quotes a path with both spelled out, so a message naming it stays
 * on one line.
 */
#include "project/text/linebreaks.h"

#include "platform/files/files.h"
#include "project/text/textroutines.h"

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string QuotedPathWithBreaks(std::string_view path) {
  const std::string shown = files::ShownPathText(path);
  return "\"" + ReplaceText(ReplaceText(shown, "\r", "\\r", true), "\n", "\\n", true) + "\"";
}

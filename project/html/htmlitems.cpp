/*
 * Copies a span's bytes into a string that outlives the buffer.
 */
#include "project/html/htmlitems.h"

std::string THTMLSpan::GetText() const {
  if (!Ptr || Length <= 0) return {};
  return std::string(Ptr, Length);
}

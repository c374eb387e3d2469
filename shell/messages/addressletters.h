#pragma once
// tidy says "escaping malformed URI reference" for an address holding letters beyond ASCII, as
// "../фото/өчпочмак.jpg". A page that writes those letters in its own code page is not at fault:
// browsers take such addresses. Spaces, "<", ">" and control characters in an address still are.
#include <functional>
#include <string_view>

// tag: the page's text from the tag's "<" on (it may go on past the tag's end). True when the
// tag's address attributes hold a letter beyond ASCII and nothing beyond ASCII but letters that
// written() accepts, nor a blank, "<", ">" or a control character.
bool AddressesHoldOnlyWrittenLetters(std::string_view tag,
                                     const std::function<bool(std::string_view)>& written);

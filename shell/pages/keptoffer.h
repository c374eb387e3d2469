#pragma once
// The old bytes of a page that an in-place save never finished writing wait in the kept folder:
// they are offered back when the page is opened.
#include <string>

// Asks whether to put the kept bytes of the file back, and puts them back on "Да"; "Нет" leaves
// the file and the copy (asked again at the next open; a completed save drops the copy).
void OfferKeptCopy(const std::string& fileName);

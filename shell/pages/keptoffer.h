#pragma once
// The old bytes of a page that an in-place save never finished writing wait in the kept folder:
// they are looked at when the page is opened.
#include <string>

// Looks at what an unfinished save left of the file. Where the file was cut, asks whether to put
// its old text back, and puts it back on "Да"; "Нет" keeps the old text under a name of its own
// until the user deletes it. A copy that is not the file's is only named. The native name of the
// old text when the file stays cut; "" when not.
std::string OfferKeptCopy(const std::string& fileName);

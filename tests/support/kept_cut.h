#pragma once
// A page left as an in-place save leaves it when a kill stops it half-way: the real write runs
// (with its copy of the old text and its record), and the page and the kept folder are then put
// back as they stood at the kill.
#include <string>

namespace testenv {

// Saves meant over the native file page in place and leaves it cut: the new text up to reached
// bytes (a page's end, or meant's size), then the old text from there; the copy and the record of
// that save wait in the kept folder. False when the save could not run.
bool LeaveCutSave(const std::string& page, const std::string& meant, size_t reached);

}  // namespace testenv

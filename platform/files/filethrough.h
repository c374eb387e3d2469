#pragma once
// A whole file written as its bytes are made, without holding them all first.
#include <functional>
#include <string_view>

// Takes each piece of a file being made, in order; false when it could not be written.
using TPutBytes = std::function<bool(std::string_view piece)>;
// As WriteFileBytes: a new file beside the target, renamed over it once complete. fill hands the
// bytes to put piece by piece and returns false when it fails or put refused a piece; the target
// then stays as it was and the new file goes.
bool WriteFileThrough(std::string_view path, const std::function<bool(const TPutBytes& put)>& fill);

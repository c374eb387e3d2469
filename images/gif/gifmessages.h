#pragma once
// The failure messages of the GIF picture; every failure raises
// pictures::EInvalidGraphicOperation with one of them.
#include <string>

namespace gif {

namespace msg {
extern const char* const kUnknownVersion;
extern const char* const kEncodingError;
extern const char* const kCorruptData;
extern const char* const kCodeSizeRange;
extern const char* const kWrongColorCount;
extern const char* const kNoDataToWrite;
extern const char* const kCannotChangeSize;
extern const char* const kStreamReadError;
extern const char* const kNoColorTable;
extern const char* const kFrameTooLarge;
extern const char* const kSizeOver16Bits;
}  // namespace msg

[[noreturn]] void RaiseGIFError(const std::string& text);

}  // namespace gif

/*
 * Pairs message texts with exception types: a caller names the type as template argument and
 * passes the text, as in RaisePNGError<EPngInvalidIHDR>(msg::kInvalidIHDR). The two are chosen
 * independently, so one type can carry different texts.
 */
#pragma once
// The PNG failures: one exception class per kind, each with fixed English messages.
#include <stdexcept>

namespace png {

namespace msg {
// A const at namespace scope is otherwise local to its source file; extern gives these one shared
// definition.
extern const char* const kInvalidFileHeader;
extern const char* const kIHDRNotFirst;
extern const char* const kSizeExceeds;
extern const char* const kNoSuchPaletteEntry;
extern const char* const kUnknownCriticalChunk;
extern const char* const kUnknownCompression;
extern const char* const kUnknownInterlace;
extern const char* const kChunksIncompatible;
extern const char* const kUnexpectedEnd;
extern const char* const kNoImageData;
extern const char* const kCannotResize;
extern const char* const kExistentCriticalChunk;
extern const char* const kImageInvalidForAdding;
extern const char* const kOutOfResources;
extern const char* const kHeaderNotPresent;
extern const char* const kInvalidCRC;
extern const char* const kInvalidIHDR;
extern const char* const kMissingMultipleIDAT;
extern const char* const kZlibError;
extern const char* const kInvalidPalette;
}  // namespace msg

// Each class inherits the string constructors and derives straight from std::runtime_error. There
// is no common PNG base, so catching every kind at once means catching std::runtime_error.
#define BP_PNG_ERROR(Name)                   \
  class Name : public std::runtime_error {   \
   public:                                   \
    using std::runtime_error::runtime_error; \
  };
BP_PNG_ERROR(EPNGInvalidFileHeader)
BP_PNG_ERROR(EPNGIHDRNotFirst)
BP_PNG_ERROR(EPNGSizeExceeds)
BP_PNG_ERROR(EPngError)
BP_PNG_ERROR(EPNGUnknownCriticalChunk)
BP_PNG_ERROR(EPNGUnknownCompression)
BP_PNG_ERROR(EPNGUnknownInterlace)
BP_PNG_ERROR(EPngUnexpectedEnd)
BP_PNG_ERROR(EPNGNoImageData)
BP_PNG_ERROR(EPNGOutMemory)
BP_PNG_ERROR(EPNGHeaderNotPresent)
BP_PNG_ERROR(EPngInvalidCRC)
BP_PNG_ERROR(EPngInvalidIHDR)
BP_PNG_ERROR(EPNGMissingMultipleIDAT)
BP_PNG_ERROR(EPNGZLIBError)
BP_PNG_ERROR(EPNGInvalidPalette)
#undef BP_PNG_ERROR

// Every PNG failure is raised through here.
template <class E>
[[noreturn]] void RaisePNGError(const char* text) {
  // The exception keeps its own copy of the text, so the pointer need not outlive the call.
  throw E(text);
}

// The zlib error text for a zlib result code.
const char* ZlibErrorText(int code);

}  // namespace png

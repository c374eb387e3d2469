/*
 * Holds the texts of the GIF failures and the one function that raises them, so that callers pick
 * a message and the exception type is decided here.
 */
#include "images/gif/gifmessages.h"

#include "controls/auxutils.h"
#include "images/picture/graphicerrors.h"

namespace gif {

namespace msg {
const char* const kUnknownVersion = "Unknown GIF version";
const char* const kEncodingError = "GIF image encoding error";
const char* const kCorruptData = "GIF encoded data is corrupt";
const char* const kCodeSizeRange = "GIF code size not in range 2 to 9";
const char* const kWrongColorCount = "Wrong number of colors; must be a power of 2";
const char* const kNoDataToWrite = "No GIF Data to write";
const char* const kCannotChangeSize = "Cannot change the Size of a GIF image";
const char* const kStreamReadError = "Stream read error";
const char* const kNoColorTable = "GIF image has neither a global nor a local color table";
const char* const kFrameTooLarge = "GIF image frame has more pixels than a picture may have";
const char* const kSizeOver16Bits = "GIF image sizes and positions cannot exceed 65535";
}  // namespace msg

// Sends the text through PassResourceText before throwing. It does not return, and callers such as
// ReadVersion rely on that by having no return value after the call.
void RaiseGIFError(const std::string& text) {
  throw pictures::EInvalidGraphicOperation(auxctrls::PassResourceText(text));
}

}  // namespace gif

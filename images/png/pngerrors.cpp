/*
 * Defines the texts that PNG exceptions carry and turns zlib result codes into short descriptions.
 * All are string literals, so the pointers stay valid for the whole run and nobody frees them.
 */
#include "images/png/pngerrors.h"

#include <zlib.h>

namespace png {
namespace msg {

// Adjacent literals are joined with nothing between them, so each piece that breaks between words
// must end in a space.
const char* const kInvalidFileHeader =
    "The file being readed is not a valid \"Portable Network Graphics\" image because it contains "
    "an invalid header. This file may be corruped, try obtaining it again.";
const char* const kIHDRNotFirst =
    "This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n"
    "(IHDR chunk is not the first)";
// TImageBuffer::Allocate raises this for the pixel count, not for bytes; too many bytes raise
// kOutOfResources.
const char* const kSizeExceeds =
    "This \"Portable Network Graphics\" image is not supported because it has more pixels "
    "than the maximum size allows.";
const char* const kNoSuchPaletteEntry = "There is no such palette entry.";
const char* const kUnknownCriticalChunk =
    "This \"Portable Network Graphics\" image contains an unknown critical part which could not "
    "be decoded.";
const char* const kUnknownCompression =
    "This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which "
    "could not be decoded.";
const char* const kUnknownInterlace =
    "This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be "
    "decoded.";
const char* const kChunksIncompatible = "The chunks must be compatible to be assigned.";
const char* const kUnexpectedEnd =
    "This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected "
    "end of the file.";
const char* const kNoImageData = "This \"Portable Network Graphics\" image contains no data.";
const char* const kCannotResize =
    "The \"Portable Network Graphics\" image can not be resize by changing width and height "
    "properties. Try assigning the image from a bitmap.";
// TPNGList::CheckAncillary uses this for IHDR, PLTE, IDAT and IEND, and also for a second gAMA or
// tRNS chunk.
const char* const kExistentCriticalChunk =
    "The program tried to add a existent critical chunk to the current image which is not "
    "allowed.";
// Raised when the chunk list lacks IHDR or IEND, the two chunks that new ones are placed against.
const char* const kImageInvalidForAdding =
    "It's not allowed to add a new chunk because the current image is invalid.";
// In TImageBuffer::Allocate this means the configured limit was passed; it is raised before memory
// is requested.
const char* const kOutOfResources =
    "Some operation could not be performed because the system is out of resources. Close some "
    "windows and try again.";
const char* const kHeaderNotPresent =
    "This operation is not valid because the current image contains no valid header.";
const char* const kInvalidCRC =
    "This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of "
    "data (crc error)";
// Also covers a zero width or height and a colour type that does not allow the depth, such as type
// 3 with 16 bits.
const char* const kInvalidIHDR =
    "The \"Portable Network Graphics\" image could not be loaded because one of its main piece of "
    "data (ihdr) might be corrupted";
const char* const kMissingMultipleIDAT =
    "This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
// Ends in a space after the colon, so that a reason can be appended to it.
const char* const kZlibError =
    "Could not decompress the image because it contains invalid compressed data.\r\n "
    "Description: ";
const char* const kInvalidPalette =
    "The \"Portable Network Graphics\" image contains an invalid palette.";

}  // namespace msg

// Maps a code to fixed text, for example -3 to "data error (-3)". Codes without a case, Z_OK and
// Z_STREAM_END among them, give "unknown error".
const char* ZlibErrorText(int code) {
  switch (code) {
    case Z_VERSION_ERROR:
      return "incompatible version (-6)";
    case Z_BUF_ERROR:
      return "buffer error (-5)";
    case Z_MEM_ERROR:
      return "insufficient memory (-4)";
    case Z_DATA_ERROR:
      return "data error (-3)";
    case Z_STREAM_ERROR:
      return "stream error (-2)";
    case Z_ERRNO:
      return "file error (-1)";
    // Positive, unlike the codes above, but inflating cannot go on until a dictionary is supplied.
    case Z_NEED_DICT:
      return "need dictionary (2)";
    default:
      return "unknown error";
  }
}

}  // namespace png

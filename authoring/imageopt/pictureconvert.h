#pragma once
// The image optimizer's conversions: a picture to JPEG of a quality, or to PNG of a colour depth
// with an optional uniform alpha. The target is written as every whole file is, through a new file
// renamed over it, so a failed conversion leaves an existing target as it was.
#include <QImage>
#include <cstdint>
#include <string>

#include "authoring/imageopt/jpegwriter.h"

namespace png {
class TPNGPicture;
}

// The PNG colour depths, in the order of the optimizer's mode list.
enum class TPngMode { BlackWhite, Low, Medium, High, Photo };

struct TConvertSettings {
  bool Jpeg = true;
  int Quality = 30;  // JPEG, 0..100
  TPngMode Mode = TPngMode::Medium;
  int Alpha = 255;  // PNG "High" and "Photo"; below 255 makes the picture uniformly translucent
                    // (the picture's own alpha is kept in both)
};

// The file a conversion writes: the source path without its extension + ".jpg" or ".png".
std::string ConvertTargetPath(const std::string& sourcePath, bool jpeg);

// Makes a grey or colour PNG uniformly translucent, adding an opaque alpha channel first: every
// pixel's alpha is scaled by alpha / 255, so an opaque picture's pixels all get that alpha and
// see-through ones stay so.
void SetPNGAlpha(png::TPNGPicture& picture, std::uint16_t alpha);

// The bytes of the file the picture converts to, made in memory so that a caller can weigh them
// before anything is written. Throws std::runtime_error naming target when the coder fails.
std::string ConvertedBytes(const QImage& source, const TConvertSettings& settings,
                           const std::string& target, const TCodecProgress& progress = {});
// Writes converted bytes to target (Windows form). Throws std::runtime_error with a readable
// message when it cannot be written.
void WriteConverted(const std::string& target, const std::string& bytes);
// Both steps: the picture converted and written to target.
void ConvertPicture(const QImage& source, const TConvertSettings& settings,
                    const std::string& target, const TCodecProgress& progress = {});

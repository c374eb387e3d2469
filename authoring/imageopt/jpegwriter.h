#pragma once
// Compresses a picture into a baseline JPEG file through libjpeg.
#include <QImage>
#include <functional>

#include "images/picture/graphic.h"
#include "platform/files/filethrough.h"

using TCodecProgress = std::function<void(pictures::ProgressStage stage, int percent)>;

// Quality 0..100. The file's bytes go to put as the coder makes them. False when put refused a
// piece, or when the coder failed: then coderFailed is set.
bool CompressJpeg(const QImage& image, int quality, const TPutBytes& put, bool& coderFailed,
                  const TCodecProgress& progress = {});

#pragma once
// Writes a picture as a baseline JPEG file through libjpeg.
#include <QImage>
#include <functional>
#include <string>

#include "images/picture/graphic.h"

using TCodecProgress = std::function<void(pictures::ProgressStage stage, int percent)>;

// Quality 0..100. Throws std::runtime_error with the coder's message when the file cannot be
// written. nativePath is a native file path.
void WriteJpegFile(const QImage& image, int quality, const std::string& nativePath,
                   const TCodecProgress& progress = {});

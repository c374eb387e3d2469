#pragma once
// Compresses a picture into the bytes of a baseline JPEG file through libjpeg.
#include <QImage>
#include <functional>
#include <string>

#include "images/picture/graphic.h"

using TCodecProgress = std::function<void(pictures::ProgressStage stage, int percent)>;

// Quality 0..100. Throws std::runtime_error with the coder's message when it fails.
std::string CompressJpeg(const QImage& image, int quality, const TCodecProgress& progress = {});

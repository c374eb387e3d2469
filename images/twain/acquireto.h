#pragma once
// Acquisitions that hand their last picture on: to the clipboard or to a bitmap file. Every
// picture of the acquisition is freed afterwards.
#include <QString>
#include <cstdint>

namespace twain {

// 1 when the last picture went to the clipboard, else 0.
int TWAIN_AcquireDibToClipboard(void* window, uint32_t pixelTypes);
// -1 when no picture came, else the result of saving it (an empty name asks).
int TWAIN_AcquireDibToBitmapFile(void* window, const QString& fileName);

}  // namespace twain

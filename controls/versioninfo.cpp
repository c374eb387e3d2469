#include "controls/versioninfo.h"

#include <sstream>

namespace {

// "a.b.c.d"; missing or unreadable parts are 0.
std::array<int, 4> ParseVersion(const std::string& text) {
  std::array<int, 4> parts{};
  std::istringstream in(text);
  std::string piece;
  for (int& part : parts) {
    if (!std::getline(in, piece, '.')) break;
    try {
      part = std::stoi(piece);
    } catch (const std::exception&) {
      part = 0;
    }
  }
  return parts;
}

}  // namespace

int TVersionNumberInformation::GetVersionPart(int index) const {
  return index >= 0 && index < 4 ? parts_[index] : 0;
}

TVersionInfoResource::TVersionInfoResource()
    : TVersionInfoResource(BP_PRODUCT_NAME, BP_FILE_VERSION) {}

TVersionInfoResource::TVersionInfoResource(std::string productName,
                                           const std::string& fileVersion)
    : productName_(std::move(productName)), fileVersion_(ParseVersion(fileVersion)) {}

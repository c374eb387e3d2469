/*
 * Packs dotted version text into two 32-bit halves and uses this to build the program's record
 * from build macros, with the same numbers for file and product.
 */
#include "controls/versionrecord.h"

#include <array>
#include <sstream>

namespace {

constexpr std::uint32_t kDebugFlag = 0x01;

}  // namespace

std::pair<std::uint32_t, std::uint32_t> ParseVersionText(const std::string& text) {
  std::array<std::uint32_t, 4> parts{};
  std::istringstream in(text);
  std::string piece;
  for (std::uint32_t& part : parts) {
    if (!std::getline(in, piece, '.')) break;
    try {
      // stoul reads the leading digits, so "7b" gives 7, and the cast keeps the low 16 bits, so
      // 65537 gives 1.
      part = static_cast<std::uint16_t>(std::stoul(piece));
    } catch (const std::exception&) {
      part = 0;
    }
  }
  return {parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]};
}

const TVersionRecord& ProgramVersionRecord() {
  // Built on the first call and shared by later ones.
  static const TVersionRecord record = [] {
    TVersionRecord r;
    std::tie(r.FileVersionMS, r.FileVersionLS) = ParseVersionText(BP_FILE_VERSION);
    r.ProductVersionMS = r.FileVersionMS;
    r.ProductVersionLS = r.FileVersionLS;
#ifndef NDEBUG
    r.FileFlags = kDebugFlag;
#endif
    r.Translations = {{0x0419, 0x04E3}};
    r.Strings["041904e3"] = {
        {"CompanyName", "Quorvane"},        {"FileDescription", BP_PRODUCT_NAME " HTML editor"},
        {"FileVersion", BP_FILE_VERSION},   {"InternalName", "bpx4"},
        {"OriginalFilename", "bpx4"},       {"ProductName", BP_PRODUCT_NAME},
        {"ProductVersion", BP_FILE_VERSION}};
    return r;
  }();
  return record;
}

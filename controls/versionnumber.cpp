/*
 * Splits the two version halves into 16-bit parts and translates file flags into TBuildFlag bits;
 * an invalid number or an absent record gives zeros or empty text.
 */
#include "controls/versionnumber.h"

#include <utility>

int TVersionNumberInformation::GetVersionPart(int index) const {
  if (!valid_ || index < 0 || index > 3) return 0;
  const std::uint32_t half = index < 2 ? ms_ : ls_;
  return static_cast<int>(index % 2 == 0 ? half >> 16 : half & 0xFFFF);
}

std::string TVersionNumberInformation::GetAsText() const {
  if (!valid_) return "";
  std::string text;
  for (int part = 0; part < 4; ++part)
    text += (part ? "." : "") + std::to_string(GetVersionPart(part));
  return text;
}

unsigned TFixedFileVersionInfo::BuildFlags() const {
  // The two sets number their bits differently: file flags 0x12 become bfInfoInferred and
  // bfPreRelease, 2 + 8 = 10.
  static constexpr std::pair<std::uint32_t, TBuildFlag> kFlags[] = {
      {0x01, bfDebug},      {0x10, bfInfoInferred}, {0x04, bfPatched},
      {0x02, bfPreRelease}, {0x08, bfPrivate},      {0x20, bfSpecial}};
  unsigned flags = 0;
  if (record_)
    for (const auto& [bit, flag] : kFlags)
      if (record_->FileFlags & bit) flags |= flag;
  return flags;
}

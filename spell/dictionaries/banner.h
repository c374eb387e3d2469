#pragma once
// The banners that open the dictionary files. Their first lines name the file kind; the three
// lines after it are the same in the user and the main dictionary files.
#include <string>
#include <string_view>

namespace spellfile {

inline constexpr std::string_view kBannerTail =
    "Brindlepress spelling engine 4.0\r\n"
    "Windows-1251 word storage\r\n"
    "Do not edit here.\r\n"
    "\r\n";

// 119 bytes.
inline std::string UserBanner() {
  return std::string("Lexica User Dictionary, Version 4.0\r\n") + std::string(kBannerTail);
}
// 123 bytes.
inline std::string MainBanner() {
  return std::string("Lexica Dictionary Compiler, Version 4.0\r\n") + std::string(kBannerTail);
}

}  // namespace spellfile

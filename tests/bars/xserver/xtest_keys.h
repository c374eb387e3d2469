#pragma once
// Keys of the X server itself, pressed through its XTest extension, found by their key symbols in
// the server's keyboard map: they reach the program as a user's keys do.
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace barstest {

struct XKeyStroke {
  std::uint32_t Keysym;
  bool Down;
};

// Presses and releases keys in this order, as fingers do, on the program's own server or the one
// of the connection; false when the server lacks the extension or a key.
bool XTestKeyStrokes(const std::vector<XKeyStroke>& strokes, xcb_connection_t* on = nullptr);

// Presses and releases the key of the symbol (with Alt held when asked); false when the server
// lacks the extension or the key.
bool XTestKeyTap(std::uint32_t keysym, bool alt = false);

inline constexpr std::uint32_t kXKeyEscape = 0xff1b;
inline constexpr std::uint32_t kXKeyDown = 0xff54;
inline constexpr std::uint32_t kXKeyAlt = 0xffe9;
inline constexpr std::uint32_t kXKeyShift = 0xffe1;
inline constexpr std::uint32_t kXKeyComma = 0x2c;
inline constexpr std::uint32_t kXKeyLeft = 0xff51;
inline constexpr std::uint32_t kXKeyRight = 0xff53;
inline constexpr std::uint32_t kXKeyHome = 0xff50;
inline constexpr std::uint32_t kXKeyEnd = 0xff57;
inline constexpr std::uint32_t kXKeyF1 = 0xffbe;

}  // namespace barstest

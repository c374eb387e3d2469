#pragma once
// Where the parts of a bar window's drop shadow go and what each looks like: pure functions of
// the opening item's rectangle, the window's rectangle (screen, exclusive right and bottom) and
// the shadow size (4 pixels translucent, 2 as an opaque strip).
#include <QImage>
#include <cstdint>
#include <vector>

#include "look/rect.h"

enum class ShadowPartKind : std::uint8_t { Below, Right };  // a horizontal or a vertical strip

// Ends of a strip that fade out.
enum ShadowCorner : std::uint8_t { scLeft = 1, scRight = 2, scTop = 4 };

struct ShadowPart {
  TRect rect;
  ShadowPartKind kind = ShadowPartKind::Below;
  std::uint8_t corners = 0;
  bool operator==(const ShadowPart&) const = default;
};

// At most five parts along the right and bottom edges of the window, following the outline of
// window and item together when the item is attached; an empty item rectangle stands for none.
std::vector<ShadowPart> LayoutShadowParts(TRect item, TRect window, int size);

// Whether a part can be drawn: one with corners needs at least size x size pixels.
bool CanPaintShadowPart(const ShadowPart& part, int size);

// The part's translucent image: black, alpha fading away from the window edge in steps of 15
// and towards each fading end. A null image when the part cannot be drawn.
QImage ShadowPartImage(const ShadowPart& part, int size);

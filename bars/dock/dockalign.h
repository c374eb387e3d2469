#pragma once
// A bar dock control's alignment on its parent, and the docking style each one gives.
#include <cstdint>

#include "bars/model/types.h"

enum TbxBarDockAlign : std::uint8_t { dalNone, dalTop, dalBottom, dalLeft, dalRight };

inline TbxBarDockingStyle DockingStyleOfAlign(TbxBarDockAlign align) {
  switch (align) {
    case dalLeft:
      return dsLeft;
    case dalRight:
      return dsRight;
    case dalBottom:
      return dsBottom;
    default:
      return dsTop;
  }
}

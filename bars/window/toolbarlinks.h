#pragma once
// The toolbar layout's picture of a bar's visible links: their group flags, their places in the
// recently used order and the alignment of their items, in bar order.
#include <vector>

#include "bars/layout/toolbarlayout.h"

class TbxBarItemLinks;

std::vector<TToolbarLink> ToolbarLinks(const TbxBarItemLinks& links);

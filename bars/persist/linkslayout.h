#pragma once
// The links of a bar or a sub item in a stored layout: "ItemLinkCount" in the owner's section
// and a child section "ItemLink" + position for each link whose item has a name, holding the
// item's name and the link's group flag, user overrides, visibility (bar links) and recent use.
#include <string>

#include "bars/persist/layoutstore.h"

class TbxBarItemLinks;

void SaveLinks(TbxLayoutStore& store, const std::string& path, TbxLayoutSection& section,
               const TbxBarItemLinks& links);
// Replaces the links by the stored ones, in stored order; a link whose item is unknown (or
// cannot be placed there) is dropped, one whose later values fail to read keeps what was read.
// A damaged count keeps the links as they are and answers false.
bool LoadLinks(const TbxLayoutStore& store, const std::string& path,
               const TbxLayoutSection& section, TbxBarItemLinks& links);

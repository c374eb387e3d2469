#pragma once
// The controls of the colour, image and tree-view combos, which the item registry tells apart.
#include "barsext/items/colorcombocontrol.h"
#include "barsext/items/imagecombocontrol.h"
#include "barsext/items/treeviewcombocontrol.h"

#include "barsext/items/treeviewcombocontrol.h"

#include "bars/edititems.h"

std::string TbxBarTreeViewComboControl::ValueText() const {
  return Focused() ? GetEditText() : WindowItem().Text();
}

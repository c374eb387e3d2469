#pragma once
// What the commands list needs to know of an item to draw its entry: the caption as shown, the
// glyph, the drop-down part of a button, the sub-menu arrow and the box of an edit.
#include <QImage>
#include <string>

class TbxBarItem;

// The caption without accelerator marks; in parentheses for a container shown as its entries.
std::string FormEntryCaption(const TbxBarItem& item);
// The item's own glyph, else its image from the manager's image list over the list's background
// colour; null when it has neither.
QImage FormEntryGlyph(const TbxBarItem& item);
// A button with a drop-down arrow part.
bool IsDropDownEntry(const TbxBarItem& item);
// A sub item that opens a menu of its own.
bool HasSubMenuArrow(const TbxBarItem& item);
bool IsEditEntry(const TbxBarItem& item);
bool IsComboEntry(const TbxBarItem& item);

#pragma once
// Small routines the bar model shares: names for new items, accelerator ampersands, edit widths,
// visibility from a Boolean, and the framework's own run-time items.
#include <string>
#include <string_view>

#include "bars/model/types.h"

class TbxBarItem;
class TbxBarManager;

// The class name without its first character and the smallest number from 1 that no item of
// the manager has as its name (ignoring case): "bxBarButton1".
std::string GetUniqueBarItemName(const TbxBarManager& manager, const std::string& className);
// Accelerator ampersands removed: "&&" leaves one, a last character always stays.
std::string RemoveAmpersands(const std::string& source);
// The accelerator character of a caption: the one after the last "&" that is not part of a
// "&&" pair; 0 when none.
char32_t AcceleratorChar(const std::string& caption);
// The caption drawn without its accelerator's underline: "&&" kept, the other "&" dropped.
std::string WithoutAccelerator(std::string_view caption);
inline int ClampEditItemWidth(int width) { return width < 20 ? 20 : width; }
inline TbxBarItemVisible BooleanToItemVisible(bool value) { return value ? ivAlways : ivNever; }

// Items the framework makes for its own menus; they leave the list when destroyed.
void AddInternalItem(TbxBarItem* item);
void RemoveInternalItem(TbxBarItem* item);
// Frees, last first, every internal item none of whose links is shown.
void FreeUnusedInternalItems();

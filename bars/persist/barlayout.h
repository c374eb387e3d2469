#pragma once
// Saving and reading back a manager's bar layout (its bars with their docks, places and
// visibility, their links and those of its named sub items with the user's overrides and
// recent use, and six user options): under a key of the current user's registry, or in
// sections of an ini file named after the owner form and the manager. An empty path or file
// name does nothing; a missing key or file changes nothing. A damaged value loses nothing else:
// an option or a count that cannot be read leaves what it stands for as it was, a bar value that
// fails to read ends that bar (shown with what was read). Failures of the store itself (a file
// that cannot be written) pass on.
#include <string>
#include <string_view>
#include <vector>

class TbxBar;
class TbxBarManager;

void SaveToRegistry(const TbxBarManager& manager, std::string_view path);
// The loads answer the bars whose stored links could not be read: they keep the links they had.
std::vector<TbxBar*> LoadFromRegistry(TbxBarManager& manager, std::string_view path);
// The file's other sections stay.
void SaveToIniFile(const TbxBarManager& manager, std::string_view fileName);
std::vector<TbxBar*> LoadFromIniFile(TbxBarManager& manager, std::string_view fileName);

// The layout in the places the manager's options name (StoreInRegistry, StoreInIniFile): read
// once its design is loaded, written when it goes.
void LoadStoredLayout(TbxBarManager& manager);
void SaveStoredLayout(const TbxBarManager& manager);

// The ini sections' name prefix: the owner form's name, ".", the manager's name, ".".
std::string IniSectionPrefix(const TbxBarManager& manager);

#pragma once
// The manager's six user options in a stored layout's main section. The two menu options are
// kept only while the manager's style uses recent items.
class TbxBarManager;
class TbxLayoutSection;

void SaveOptions(const TbxBarManager& manager, TbxLayoutSection& section);
// Takes each option that is stored; a damaged one (mistyped, out of range) stays as it is.
void LoadOptions(TbxBarManager& manager, const TbxLayoutSection& section);

#pragma once
// A bar's place in a stored layout: caption, docked and floating positions, docking and
// visibility, in the stored order.
class TbxBar;
class TbxLayoutSection;

void SaveBarValues(const TbxBar& bar, TbxLayoutSection& section);
// Through the bar's setters, in stored order; the registry form's failing read passes on and
// leaves the rest as they are.
void LoadBarValues(TbxBar& bar, const TbxLayoutSection& section);

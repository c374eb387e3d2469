#pragma once
// Reads a stored bar layout into a manager: its options, then, when the layout holds bars,
// every bar (all hidden first; the stored ones take their places and links, bars appended as
// needed) and the links of every named sub item.
#include <vector>

class TbxBar;
class TbxBarManager;
class TbxLayoutStore;

// Nothing when the store holds no main section. Answers the bars whose stored links could not be
// read: they keep the links they had.
std::vector<TbxBar*> LoadLayout(TbxBarManager& manager, const TbxLayoutStore& store);

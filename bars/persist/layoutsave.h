#pragma once
// Writes a manager's whole bar layout into a store, replacing what the store held.
class TbxBarManager;
class TbxLayoutStore;

// Nothing when the main section cannot be made.
void SaveLayout(const TbxBarManager& manager, TbxLayoutStore& store);

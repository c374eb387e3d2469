#pragma once
// Registers the control container item with its link control, and removes it again; after the
// bar framework's start and before its end. The program holds one TbxControlContainerItemClass
// for its run.
void RegisterControlContainerItem();
void UnregisterControlContainerItem();

class TbxControlContainerItemClass {
 public:
  TbxControlContainerItemClass() { RegisterControlContainerItem(); }
  ~TbxControlContainerItemClass() { UnregisterControlContainerItem(); }
  TbxControlContainerItemClass(const TbxControlContainerItemClass&) = delete;
  TbxControlContainerItemClass& operator=(const TbxControlContainerItemClass&) = delete;
};

#pragma once
// The manager's redraw lock held for a scope, also on failure; the last release lays out what
// was asked for meanwhile.
#include "bars/model/manager.h"

class TbxLockUpdate {
 public:
  explicit TbxLockUpdate(TbxBarManager& manager) : manager_(manager) { manager_.BeginUpdate(); }
  ~TbxLockUpdate() { manager_.EndUpdate(); }
  TbxLockUpdate(const TbxLockUpdate&) = delete;
  TbxLockUpdate& operator=(const TbxLockUpdate&) = delete;

 private:
  TbxBarManager& manager_;
};

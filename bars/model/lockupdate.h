#pragma once
// The manager's redraw lock for a scope: set on entry, its previous value restored on the way
// out, also on failure.
#include "bars/model/manager.h"

class TbxLockUpdate {
 public:
  explicit TbxLockUpdate(TbxBarManager& manager) : manager_(manager), old_(manager.LockUpdate()) {
    manager_.SetLockUpdate(true);
  }
  ~TbxLockUpdate() { manager_.SetLockUpdate(old_); }
  TbxLockUpdate(const TbxLockUpdate&) = delete;
  TbxLockUpdate& operator=(const TbxLockUpdate&) = delete;

 private:
  TbxBarManager& manager_;
  bool old_;
};

#pragma once
// Many registry writes saved at once: while a batch of a root is open its store file is written
// only when the batch ends, then with every change not yet saved. Commit ends it and reports a
// failed save; a batch left without Commit still saves, silently.
#include "platform/settings/registry.h"

class TRegistryBatch {
 public:
  explicit TRegistryBatch(RegRoot root = RegRoot::CurrentUser);
  ~TRegistryBatch();
  TRegistryBatch(const TRegistryBatch&) = delete;
  TRegistryBatch& operator=(const TRegistryBatch&) = delete;

  // Saves what the batch changed; ERegistryError when the store cannot be saved (the changes
  // are then dropped from memory too).
  void Commit();

 private:
  RegRoot root_;
  bool open_ = true;
};

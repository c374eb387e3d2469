/*
 * Holds the root's batch count raised until Commit or the destructor lowers it, once.
 */
#include "platform/settings/registrybatch.h"

#include "platform/settings/regstore.h"

TRegistryBatch::TRegistryBatch(RegRoot root) : root_(root) { regstore::BeginBatch(root_); }

TRegistryBatch::~TRegistryBatch() {
  if (open_) regstore::EndBatch(root_);
}

void TRegistryBatch::Commit() {
  if (!open_) return;
  // Cleared first, so after a throw the destructor does not end it again.
  open_ = false;
  if (!regstore::EndBatch(root_)) throw ERegistryError("Failed to save the settings store");
}

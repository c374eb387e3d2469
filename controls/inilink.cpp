/*
 * Ties a control to a form placement, whose AddLink and RemoveLink change the list and this link's
 * pointer together.
 */
#include "controls/inilink.h"

#include "controls/formplacement.h"

namespace auxctrls {

TIniLink::~TIniLink() {
  OnSaveSettings = OnLoadSettings = nullptr;
  SetPlacement(nullptr);
}

void TIniLink::SetPlacement(TFormPlacement* placement) {
  if (placement == placement_) return;
  // RemoveLink also clears placement_, so a null argument leaves the link free.
  if (placement_) placement_->RemoveLink(*this);
  if (placement) placement->AddLink(*this);
}

TIniStorage TIniLink::StorageObject() const {
  return placement_ ? placement_->StorageObject() : TIniStorage();
}

std::string TIniLink::SectionPrefix() const {
  if (!placement_ || placement_->StoredIniSection().empty()) return "";
  return placement_->StoredIniSection() + "\\";
}

}  // namespace auxctrls

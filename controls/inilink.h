#pragma once
// A control's link to a form placement: while the placement saves or restores, it calls the
// link's handlers with its storage open, so that the control keeps its own settings in a
// section of the same storage.
#include <functional>
#include <string>

#include "controls/placementstore.h"

namespace auxctrls {

class TFormPlacement;

class TIniLink {
 public:
  TIniLink() = default;
  ~TIniLink();  // leaves the placement
  TIniLink(const TIniLink&) = delete;
  TIniLink& operator=(const TIniLink&) = delete;

  TFormPlacement* Placement() const { return placement_; }
  // Leaves the old placement's list and joins the new one's.
  void SetPlacement(TFormPlacement* placement);
  // The placement's open storage; none when unlinked or nothing is open.
  TIniStorage StorageObject() const;
  // The placement's own IniSection (not its default) with "\" appended; '' when it is empty or
  // there is no placement.
  std::string SectionPrefix() const;

  std::function<void(TIniLink&)> OnSaveSettings;
  std::function<void(TIniLink&)> OnLoadSettings;

 private:
  friend class TFormPlacement;
  TFormPlacement* placement_ = nullptr;
};

}  // namespace auxctrls

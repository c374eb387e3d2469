#pragma once
// A form's placement (normal position and size, window state), its active control and the
// settings of linked controls, kept between runs in an ini file or the registry (section format
// in placementstore.h). Created as the form's child, it restores when the form is shown, saves
// when the form accepts a close and, when not saved yet, when it is destroyed with the form;
// failures of these automatic steps are raised again on the GUI thread. MinMaxInfo becomes the
// form's minimum and maximum sizes (its maximised size and position have no counterpart);
// PreventResize fixes the form's current size and takes away its maximise button. Nothing is
// written before the placement was restored once, unless Active is off.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/placementstore.h"

namespace auxctrls {

class TAuxWindowHook;
class TIniLink;

// The form's size limits; 0 leaves a limit as the form has it. Empty when all are 0.
struct TWinMinMaxInfo {
  int MaxPosLeft = 0;
  int MaxPosTop = 0;
  int MaxSizeHeight = 0;
  int MaxSizeWidth = 0;
  int MaxTrackHeight = 0;
  int MaxTrackWidth = 0;
  int MinTrackHeight = 0;
  int MinTrackWidth = 0;
  bool Empty() const { return *this == TWinMinMaxInfo{}; }
  bool operator==(const TWinMinMaxInfo&) const = default;
};

enum class TPlacementRegRoot { prCurrentUser, prLocalMachine, prClassesRoot };

enum TPlacementOption : unsigned { fpState = 1, fpPosition = 2, fpActiveControl = 4 };

class TFormPlacement : public QObject {
 public:
  // Options start as fpState | fpPosition for a window owner, else empty.
  explicit TFormPlacement(QObject* owner);
  ~TFormPlacement() override;

  bool active = true;
  bool useRegistry = false;
  TPlacementRegRoot registryRoot = TPlacementRegRoot::prCurrentUser;
  unsigned options = 0;
  int version = 0;
  std::function<void()> OnSavePlacement;
  std::function<void()> OnRestorePlacement;

  // The stored name or, when empty, DefaultRegistryKey() or DefaultIniFileName() by
  // useRegistry. A bare ini file name lies in the user's data folder.
  std::string IniFileName() const;
  void SetIniFileName(std::string name) { iniFileName_ = std::move(name); }
  // The stored section or, when empty, ComponentSectionName() of the owner as it was at the
  // placement's creation or last restore (a form being destroyed no longer knows its class).
  std::string IniSection() const;
  const std::string& StoredIniSection() const { return iniSection_; }
  void SetIniSection(std::string section) { iniSection_ = std::move(section); }

  const TWinMinMaxInfo& MinMaxInfo() const { return minMaxInfo_; }
  void SetMinMaxInfo(const TWinMinMaxInfo& info);
  bool PreventResize() const { return preventResize_; }
  void SetPreventResize(bool value);

  void SaveFormPlacement();
  void RestoreFormPlacement();
  // Values of IniSection, through the open storage or one opened around the access.
  std::string ReadString(std::string_view ident, std::string_view def);
  void WriteString(std::string_view ident, std::string_view value);
  long long ReadInteger(std::string_view ident, long long def);
  void WriteInteger(std::string_view ident, int value);
  // The storage open during a save or restore; none otherwise.
  TIniStorage StorageObject() const;

 protected:
  virtual void SavePlacement();
  virtual void RestorePlacement();

 private:
  friend class TIniLink;
  class TOpenStorage;
  QWidget* Form() const;
  void AddLink(TIniLink& link);
  void RemoveLink(TIniLink& link);
  // Opens the storage for the scope of the returned object when none is open.
  std::unique_ptr<TOpenStorage> Open(bool forWriting);
  void FormEvent(QEvent& event);
  void ApplySizeLimits();
  void SetMaximizeButton(bool on);
  void Guarded(const std::function<void()>& step);

  std::string iniFileName_;
  std::string iniSection_;
  std::string ownerSection_;
  std::unique_ptr<TIniFile> ini_;
  std::unique_ptr<TRegIniFile> registry_;
  std::vector<TIniLink*> links_;
  bool saved_ = false;
  bool restored_ = false;
  bool destroying_ = false;
  bool preventResize_ = false;
  TWinMinMaxInfo minMaxInfo_;
  TAuxWindowHook* hook_ = nullptr;
  // The form's own limits and maximise button, put back when the placement lets go.
  QSize formMinimum_, formMaximum_;
  Qt::WindowFlags formFlags_;
};

}  // namespace auxctrls

/*
 * Keeps a window's placement, its active control and the settings of linked controls in an ini
 * file or the registry. A hook on the owner window restores on show and saves on an accepted
 * close; the destructor saves what is still unsaved. Storage access goes through Open, which joins
 * a storage already open, so a whole save or restore shares one that closes with the outermost
 * scope. While active is on, restored_ holds back saving until a restore has finished, and saved_
 * tells the destructor that nothing is left to do.
 */
#include "controls/formplacement.h"

#include <QEvent>
#include <algorithm>
#include <exception>

#include "controls/auxutils.h"
#include "controls/inilink.h"
#include "controls/windowhook.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace auxctrls {

namespace {

RegRoot ToRegRoot(TPlacementRegRoot root) {
  switch (root) {
    case TPlacementRegRoot::prLocalMachine:
      return RegRoot::LocalMachine;
    case TPlacementRegRoot::prClassesRoot:
      return RegRoot::ClassesRoot;
    default:
      return RegRoot::CurrentUser;
  }
}

bool HasMaximizeButton(Qt::WindowFlags flags) {
  // Qt gives a window its default title bar buttons unless Qt::CustomizeWindowHint is set; only
  // then does the single hint decide.
  return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowMaximizeButtonHint);
}

}  // namespace

// Closes on destruction what it opened.
class TFormPlacement::TOpenStorage {
 public:
  TOpenStorage(TFormPlacement& placement, bool opened) : placement_(placement), opened_(opened) {}
  ~TOpenStorage() {
    // A scope made while a storage was already open must leave it to the outer scope, which still
    // uses it.
    if (!opened_) return;
    placement_.ini_.reset();
    placement_.registry_.reset();
  }

 private:
  TFormPlacement& placement_;
  bool opened_;
};

TFormPlacement::TFormPlacement(QObject* owner)
    : QObject(owner), ownerSection_(ComponentSectionName(owner)) {
  QWidget* form = Form();
  // Without a window owner there is no hook, so nothing is saved or restored by itself; direct
  // calls still serve the links.
  if (!form) return;
  options = fpState | fpPosition;
  formMinimum_ = form->minimumSize();
  formMaximum_ = form->maximumSize();
  formFlags_ = form->windowFlags();
  hook_ = new TAuxWindowHook(this);
  hook_->AfterMessage = [this](QEvent& event, bool&) { FormEvent(event); };
  hook_->SetWinControl(form);
}

TFormPlacement::~TFormPlacement() {
  if (active && !saved_ && Form()) {
    destroying_ = true;
    // An exception leaving a destructor would end the program, hence Guarded. A derived class's
    // part is already gone here, so this class's own SavePlacement runs.
    Guarded([this] { SaveFormPlacement(); });
  }
  while (!links_.empty()) RemoveLink(*links_.back());
}

QWidget* TFormPlacement::Form() const {
  QObject* owner = parent();
  if (!owner || !owner->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(owner);
  return widget->isWindow() ? widget : nullptr;
}

std::string TFormPlacement::IniFileName() const {
  if (!iniFileName_.empty()) return iniFileName_;
  return useRegistry ? DefaultRegistryKey() : DefaultIniFileName();
}

std::string TFormPlacement::IniSection() const {
  return iniSection_.empty() ? ownerSection_ : iniSection_;
}

void TFormPlacement::SetMinMaxInfo(const TWinMinMaxInfo& info) {
  if (info == minMaxInfo_) return;
  minMaxInfo_ = info;
  ApplySizeLimits();
}

void TFormPlacement::SetPreventResize(bool value) {
  if (value == preventResize_ || !Form()) return;
  preventResize_ = value;
  ApplySizeLimits();
}

void TFormPlacement::ApplySizeLimits() {
  QWidget* form = Form();
  if (!form) return;
  if (preventResize_) {
    // Fixing the size overwrites both limits, which is why the form's own were noted at
    // construction. New MinMaxInfo values set meanwhile are kept and take effect once
    // PreventResize is off.
    form->setFixedSize(form->size());
    SetMaximizeButton(false);
    return;
  }
  const TWinMinMaxInfo& info = minMaxInfo_;
  // A MinTrackWidth of 300 becomes the minimum width; 0 brings back the width the form had at
  // construction.
  const auto limit = [](int value, int own) { return value != 0 ? value : own; };
  form->setMinimumSize(limit(info.MinTrackWidth, formMinimum_.width()),
                       limit(info.MinTrackHeight, formMinimum_.height()));
  form->setMaximumSize(limit(info.MaxTrackWidth, formMaximum_.width()),
                       limit(info.MaxTrackHeight, formMaximum_.height()));
  SetMaximizeButton(HasMaximizeButton(formFlags_));
}

void TFormPlacement::SetMaximizeButton(bool on) {
  QWidget* form = Form();
  if (HasMaximizeButton(form->windowFlags()) == on) return;
  // Starting from the noted flags rather than the current ones lets switching the button on again
  // undo the hints added below.
  Qt::WindowFlags flags = formFlags_;
  // CustomizeWindowHint turns off the default title bar, so the parts that stay must be named one
  // by one.
  if (!on)
    flags = (flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) &
            ~Qt::WindowMaximizeButtonHint;
  const bool shown = form->isVisible();
  form->setWindowFlags(flags);  // hides the window
  if (shown) form->show();
}

void TFormPlacement::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    RaiseOnGuiThread(std::current_exception());
  }
}

void TFormPlacement::FormEvent(QEvent& event) {
  if (!active) return;
  // Spontaneous show events come from the window system, as when a minimised window returns, and
  // must not move the window back. A close the form refused saves nothing.
  if (event.type() == QEvent::Show && !event.spontaneous())
    Guarded([this] { RestoreFormPlacement(); });
  else if (event.type() == QEvent::Close && event.isAccepted())
    Guarded([this] { SaveFormPlacement(); });
}

std::unique_ptr<TFormPlacement::TOpenStorage> TFormPlacement::Open(bool forWriting) {
  // The outermost call settles the mode: forWriting is ignored when a storage is already open.
  if (ini_ || registry_) return std::make_unique<TOpenStorage>(*this, false);
  const std::string name = IniFileName();
  if (useRegistry)
    registry_ = std::make_unique<TRegIniFile>(ToRegRoot(registryRoot), name, !forWriting);
  else
    ini_ = std::make_unique<TIniFile>(
        name.find('\\') == std::string::npos ? files::UserDataDir() + name : name);
  return std::make_unique<TOpenStorage>(*this, true);
}

TIniStorage TFormPlacement::StorageObject() const {
  if (ini_) return ini_.get();
  if (registry_) return registry_.get();
  return {};
}

std::string TFormPlacement::ReadString(std::string_view ident, std::string_view def) {
  const auto open = Open(false);
  return IniReadString(StorageObject(), IniSection(), ident, def);
}

void TFormPlacement::WriteString(std::string_view ident, std::string_view value) {
  const auto open = Open(true);
  IniWriteString(StorageObject(), IniSection(), ident, value);
}

long long TFormPlacement::ReadInteger(std::string_view ident, long long def) {
  const auto open = Open(false);
  return IniReadInteger(StorageObject(), IniSection(), ident, def);
}

void TFormPlacement::WriteInteger(std::string_view ident, int value) {
  const auto open = Open(true);
  IniWriteInteger(StorageObject(), IniSection(), ident, value);
}

void TFormPlacement::SaveFormPlacement() {
  if (!restored_ && active) return;
  const auto open = Open(true);
  WriteInteger("FormVersion", version);
  SavePlacement();
  if (OnSavePlacement) OnSavePlacement();
  // Set last, so that a save that threw is tried again by the destructor.
  saved_ = true;
}

void TFormPlacement::SavePlacement() {
  if (QWidget* form = Form()) {
    const std::string section = IniSection();
    if (options & (fpState | fpPosition)) {
      WriteFormPlacement(*form, StorageObject(), section);
      // Holds 1 only when the destructor saves, that is, when no earlier save followed the last
      // restore.
      IniWriteInteger(StorageObject(), section, "Visible", destroying_ ? 1 : 0);
    }
    const QWidget* focused = form->focusWidget();
    if (options & fpActiveControl && focused && !focused->objectName().isEmpty())
      IniWriteString(StorageObject(), section, "ActiveControl",
                     wintext::FromQt(focused->objectName()));
  }
  // Handlers may add or remove links, which would upset a loop over links_ itself. A link removed
  // meanwhile still gets its call, so it must stay alive until the loop ends.
  const std::vector<TIniLink*> links = links_;
  for (TIniLink* link : links)
    if (link->OnSaveSettings) link->OnSaveSettings(*link);
}

void TFormPlacement::RestoreFormPlacement() {
  // Renewed while the form is whole, for the save that may come during its destruction.
  ownerSection_ = ComponentSectionName(parent());
  saved_ = false;
  {
    const auto open = Open(false);
    // A missing entry reads as 0. With version 3, settings stored under 2 are skipped and the next
    // save replaces them.
    if (ReadInteger("FormVersion", 0) >= version) {
      RestorePlacement();
      restored_ = true;
      if (OnRestorePlacement) OnRestorePlacement();
      QWidget* form = Form();
      const std::string name = ReadString("ActiveControl", "");
      if (options & fpActiveControl && form && !name.empty())
        if (auto* control = form->findChild<QWidget*>(wintext::ToQt(name)))
          if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus) control->setFocus();
    }
  }
  // Set for outdated settings too, or they could never be replaced. A restore that throws on
  // reading the version does not get here.
  restored_ = true;
}

void TFormPlacement::RestorePlacement() {
  if (QWidget* form = Form())
    ReadFormPlacement(*form, StorageObject(), IniSection(), options & fpPosition,
                      options & fpState);
  const std::vector<TIniLink*> links = links_;
  for (TIniLink* link : links)
    if (link->OnLoadSettings) link->OnLoadSettings(*link);
}

void TFormPlacement::AddLink(TIniLink& link) {
  // Does not leave a previous placement; TIniLink::SetPlacement does that first.
  links_.push_back(&link);
  link.placement_ = this;
}

void TFormPlacement::RemoveLink(TIniLink& link) {
  std::erase(links_, &link);
  link.placement_ = nullptr;
}

}  // namespace auxctrls

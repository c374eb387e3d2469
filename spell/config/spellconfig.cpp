/*
 * Holds one set of spell settings in memory and moves it to and from the store that the owner
 * chooses. The list, option and position getters load on first use; Load asks the owner for the
 * storage kind and names, then fills the fields from defaults or from stored keys. Setters and
 * list edits end in Changed, which marks the settings modified and tells the owner, but does
 * nothing while loaded_ is false. Save writes the whole set again, so ReadStored and WriteAll must
 * agree on keys and formats.
 */
#include "spell/config/spellconfig.h"

#include <charconv>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "spell/support/spellutils.h"

namespace {

// The order in which the option keys are read and written.
constexpr TSpellOption kOptionKeyOrder[] = {soUpcase,   soNumbers,       soHTML,        soInternet,
                                            soQuoted,   soAbbreviations, soPrimaryOnly, soRepeated,
                                            soDUalCaps, soLiveSpelling,  soLiveCorrect, soUser1,
                                            soUser2,    soUser3,         soUser4};

// The leading decimal integer of a text; `fallback` when there is none.
int IntegerPrefix(const std::string& text, int fallback) {
  int value = fallback;
  const char* begin = text.data();
  // from_chars takes a minus sign but no plus, so a plus is stepped over here. "+12px" gives 12,
  // while "px", a leading space or a number too large for int gives the fallback.
  if (!text.empty() && text[0] == '+') ++begin;
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  return ec == std::errc() && end != begin ? value : fallback;
}

}  // namespace

TSpellConfig::TSpellConfig(ISpellConfigOwner* owner) : owner_(owner) {
  for (TConfigList* list : {&main_, &custom_, &wordCustom_, &added_})
    list->onChange = [this] { ListChanged(); };
}

TSpellConfig::~TSpellConfig() {
  // Save may call the owner, so the owner must still be alive when this object is destroyed.
  for (TConfigList* list : {&main_, &custom_, &wordCustom_, &added_}) list->onChange = nullptr;
  Save();
}

const char* TSpellConfig::OptionKey(TSpellOption option) {
  // Indexed by the enum value, so the entries must follow the numeric order of TSpellOption, which
  // differs from kOptionKeyOrder. These are the stored key names; changing one orphans the values
  // already saved under it.
  static const char* const keys[] = {
      "_soLiveSpelling", "_soLiveCorrect", "_soUpcase",        "_soNumbers",     "_soHTML",
      "_soInternet",     "_soQuoted",      "_soAbbreviations", "_soPrimaryOnly", "_soRepeated",
      "_soDUalCaps",     "_soUser1",       "_soUser2",         "_soUser3",       "_soUser4"};
  return keys[option];
}

// ---- values ----

TConfigList& TSpellConfig::MainDictionaries() {
  EnsureLoaded();
  return main_;
}

TConfigList& TSpellConfig::CustomDictionaries() {
  EnsureLoaded();
  return custom_;
}

TConfigList& TSpellConfig::WordCustomDictionaries() {
  EnsureLoaded();
  return wordCustom_;
}

TConfigList& TSpellConfig::AddedFolders() {
  EnsureLoaded();
  return added_;
}

std::string TSpellConfig::ActiveCustom() {
  EnsureLoaded();
  return activeCustom_;
}

TSpellOptions TSpellConfig::Options() {
  EnsureLoaded();
  return options_;
}

int TSpellConfig::DialogX() {
  EnsureLoaded();
  return dialogX_;
}

int TSpellConfig::DialogY() {
  EnsureLoaded();
  return dialogY_;
}

void TSpellConfig::SetActiveCustom(const std::string& name) {
  if (name == activeCustom_) return;
  activeCustom_ = name;
  if (!name.empty() && !custom_.Contains(name)) {
    // The list's callback is set aside while the name is added. Otherwise the owner would be told
    // twice, once by the list and once by Changed below.
    auto notify = std::move(custom_.onChange);
    custom_.Add(name);
    custom_.onChange = std::move(notify);
  }
  Changed(true);
}

void TSpellConfig::SetOptions(TSpellOptions options) {
  if (options == options_) return;
  options_ = options;
  Changed(false);
}

void TSpellConfig::SetOption(TSpellOption option, bool on) {
  // Options() loads first, so the other bits come from the store and only this one is altered.
  TSpellOptions set = Options();
  SetOptions(on ? set | OptionBit(option) : set & ~OptionBit(option));
}

void TSpellConfig::SetDialogX(int value) {
  if (value == dialogX_) return;
  dialogX_ = value;
  Changed(false);
}

void TSpellConfig::SetDialogY(int value) {
  if (value == dialogY_) return;
  dialogY_ = value;
  Changed(false);
}

std::string TSpellConfig::GetUserValue(const std::string& name) const {
  // Names and values are parallel vectors, matched by index. A name that isn't there gives the
  // same empty text as one stored with an empty value.
  for (size_t i = 0; i < userNames_.size() && i < userValues_.size(); ++i)
    if (userNames_[i] == name) return userValues_[i];
  return "";
}

void TSpellConfig::SetUserValue(const std::string& name, const std::string& value) {
  if (!loaded_) return;
  bool found = false;
  for (size_t i = 0; i < userNames_.size() && i < userValues_.size() && !found; ++i)
    if (userNames_[i] == name) {
      userValues_[i] = value;
      found = true;
    }
  if (!found) {
    userNames_.push_back(name);
    userValues_.push_back(value);
  }
  modified_ = true;
  Changed(false);
}

void TSpellConfig::Changed(bool reload) {
  if (!owner_ || !loaded_) return;
  modified_ = true;
  owner_->ConfigChanged(reload);
}

// ---- loading and saving ----

void TSpellConfig::SetLoaded(bool value) {
  if (value == loaded_) return;
  if (value) {
    Load();
  } else {
    Save();
    loaded_ = false;
  }
}

void TSpellConfig::Reload() {
  if (!loaded_) return;
  // Pending edits are written first, since Load overwrites the fields with what the store holds.
  Save();
  Load();
}

void TSpellConfig::ResetToDefaults() {
  // The flag outlives this call: when nothing is loaded yet, Reload returns at once and the next
  // Load takes the defaults.
  resetAtNextLoad_ = true;
  Reload();
}

void TSpellConfig::OpenStore(bool forWriting) {
  CloseStore();
  if (storage_ == csFile) {
    if (forWriting) ForceFolders(ExtractFilePath(file_));
    ini_ = std::make_unique<TIniFile>(file_);
  } else if (storage_ == csRegistry) {
    registry_ = std::make_unique<TRegistry>(RegRoot::CurrentUser);
    // A key "Software\App" with section "Spell" opens "\Software\App\Spell".
    std::string path = "\\" + key_ + "\\" + section_;
    registryOpen_ = forWriting ? registry_->OpenKey(path, true) : registry_->OpenKeyReadOnly(path);
  }
}

void TSpellConfig::CloseStore() {
  ini_.reset();
  registry_.reset();
  registryOpen_ = false;
}

void TSpellConfig::ReadString(const std::string& key, const std::string& def, std::string& value) {
  // Starting from the default covers the cases that read nothing: no storage, a registry key that
  // didn't open, or a value that doesn't exist.
  value = def;
  switch (storage_) {
    case csFile:
      if (ini_) value = ini_->ReadString(section_, key, def);
      break;
    case csRegistry:
      if (registryOpen_ && registry_->ValueExists(key)) value = registry_->ReadString(key);
      break;
    case csCallback:
      if (owner_) owner_->ReadConfigString(section_, key, def, value);
      break;
    case csNone:
      break;
  }
}

void TSpellConfig::WriteString(const std::string& key, const std::string& value) {
  switch (storage_) {
    case csFile:
      if (ini_) ini_->WriteString(section_, key, value);
      break;
    case csRegistry:
      // The exception ends WriteAll and is caught in Save, which then reports the failure.
      if (!registryOpen_) throw ERegistryError("Failed to set data for '" + key + "'");
      registry_->WriteString(key, value);
      break;
    case csCallback:
      if (owner_) owner_->WriteConfigString(section_, key, value);
      break;
    case csNone:
      break;
  }
}

void TSpellConfig::ReadList(const std::string& key, TConfigList& list) {
  std::string countText;
  ReadString(key + "_count", "-", countText);
  int count = countText == "-" ? 0 : IntegerPrefix(countText, 0);
  // The count must be in plain form: "3" reads three items, but "03" and "3x" convert back to "3",
  // differ from the stored text and give an empty list.
  if (countText != "-" && std::to_string(count) != countText) count = 0;
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) {
    std::string item;
    ReadString(key + "_" + std::to_string(i), "", item);
    if (!item.empty()) items.push_back(item);
  }
  list.Assign(items);
}

void TSpellConfig::WriteList(const std::string& key, const TConfigList& list) {
  // A list that shrinks from three items to two leaves its old "_2" entry in the store. ReadList
  // stops at the count, so that entry is not read again.
  WriteString(key + "_count", std::to_string(list.Count()));
  for (int i = 0; i < list.Count(); ++i) WriteString(key + "_" + std::to_string(i), list[i]);
}

void TSpellConfig::TakeDefaults() {
  TSpellConfigDefaults d = owner_->ConfigDefaults();
  main_.Assign(d.main);
  custom_.Assign(d.custom);
  wordCustom_.Assign(d.wordCustom);
  options_ = d.options;
  dialogX_ = dialogY_ = -1;
  added_.Clear();
  // Cleared first, because SetActiveCustom returns early on an unchanged name and would then not
  // add it to the new custom list. User values are left as they are.
  activeCustom_.clear();
  SetActiveCustom(d.activeCustom);
}

void TSpellConfig::ReadStored() {
  ReadList("_Main", main_);
  ReadList("_Custom", custom_);
  ReadList("_MSWordCustom", wordCustom_);
  std::string value;
  ReadString("_ActiveCustom", "", value);
  // This has to follow the reading of custom_: the active name is added to that list when missing,
  // and a later ReadList would drop it again.
  activeCustom_.clear();
  SetActiveCustom(value);
  options_ = 0;
  for (TSpellOption option : kOptionKeyOrder) {
    ReadString(OptionKey(option), "-", value);
    if (value == "+") options_ |= OptionBit(option);
  }
  ReadString("_DialogX", "-1", value);
  dialogX_ = IntegerPrefix(value, -1);
  ReadString("_DialogY", "-1", value);
  dialogY_ = IntegerPrefix(value, -1);
  ReadList("_NewPaths", added_);
  TConfigList names;
  ReadList("_UserData", names);
  userNames_ = names.Items();
  userValues_.clear();
  for (const std::string& name : userNames_) {
    ReadString("User_" + name, "", value);
    userValues_.push_back(value);
  }
}

void TSpellConfig::Load() {
  // While this is false, filling the lists and the active name sends no ConfigChanged. It also
  // means that the owner must not use the loading getters from the callbacks below until loaded_
  // is set, as EnsureLoaded would start Load again.
  loaded_ = false;
  if (!owner_) return;
  storage_ = owner_->ConfigStorageKind();
  section_ = owner_->ConfigSection();
  file_ = owner_->ConfigFile();
  key_ = owner_->ConfigKey();
  OpenStore(false);
  std::string firstRun;
  ReadString("_FirstRun", "-", firstRun);
  // WriteAll stores "+" under this key, so "-" means that nothing was saved yet. With csNone the
  // default always comes back, and each load takes the defaults.
  if (firstRun == "-" || resetAtNextLoad_) {
    resetAtNextLoad_ = false;
    TakeDefaults();
  } else {
    ReadStored();
  }
  CloseStore();
  loaded_ = true;
  modified_ = false;
  // Called after loaded_ is set, so the owner can read the settings from inside this notification.
  owner_->ConfigLoadedNotify();
  Changed(true);
}

void TSpellConfig::WriteAll() {
  WriteString("_FirstRun", "+");
  WriteList("_Main", main_);
  WriteList("_Custom", custom_);
  WriteList("_MSWordCustom", wordCustom_);
  WriteString("_ActiveCustom", activeCustom_);
  for (TSpellOption option : kOptionKeyOrder)
    WriteString(OptionKey(option), HasOption(options_, option) ? "+" : "-");
  WriteString("_DialogX", std::to_string(dialogX_));
  WriteString("_DialogY", std::to_string(dialogY_));
  WriteList("_NewPaths", added_);
  TConfigList names;
  names.Assign(userNames_);
  WriteList("_UserData", names);
  for (size_t i = 0; i < userValues_.size() && i < userNames_.size(); ++i)
    WriteString("User_" + userNames_[i], userValues_[i]);
}

bool TSpellConfig::Save(std::string* error) {
  if (!modified_ || !loaded_) return true;
  bool saved = true;
  try {
    OpenStore(true);
    // With csNone nothing is written, yet the save counts as done: the modified mark is cleared
    // and the owner is notified.
    if (storage_ != csNone) WriteAll();
  } catch (const std::exception& e) {
    saved = false;
    if (error) *error = e.what();
  }
  // Placed after the try block so that the store is closed after a failed write as well.
  CloseStore();
  if (!saved) return false;
  modified_ = false;
  if (owner_) owner_->ConfigSavedNotify();
  return true;
}

// Attribute colours kept in the registry stand-in.
#include "editor/highlighters/highlighter.h"

namespace {

// A value that is missing or of another type leaves the target unchanged.
template <class T>
void ReadIntegerIfPresent(const TRegistry& registry, const char* name, T& target) {
  if (!registry.ValueExists(name)) return;
  try {
    target = static_cast<T>(registry.ReadInteger(name));
  } catch (const ERegistryError&) {
    // A value of another type is not a colour or style of ours.
  }
}

// Opens the attribute's subkey, runs body, then opens the key that was open before.
template <class TBody>
bool InSubkey(TRegistry& registry, const std::string& name, bool create, TBody body) {
  const std::string previous = "\\" + registry.CurrentPath();
  const bool opened = create ? registry.OpenKey(name, true) : registry.OpenKeyReadOnly(name);
  if (opened) body();
  if (create)
    registry.OpenKey(previous, false);
  else
    registry.OpenKeyReadOnly(previous);
  return opened;
}

}  // namespace

bool TCodeHighlighterAttributes::LoadFromRegistry(TRegistry& registry) {
  return InSubkey(registry, name_, false, [&] {
    TColor background = background_, foreground = foreground_;
    int style = style_;
    ReadIntegerIfPresent(registry, "Background", background);
    ReadIntegerIfPresent(registry, "Foreground", foreground);
    ReadIntegerIfPresent(registry, "Style", style);
    SetBackground(background);
    SetForeground(foreground);
    SetStyleBits(style);
  });
}

bool TCodeHighlighterAttributes::SaveToRegistry(TRegistry& registry) {
  return InSubkey(registry, name_, true, [&] {
    registry.WriteInteger("Background", static_cast<int>(background_));
    registry.WriteInteger("Foreground", static_cast<int>(foreground_));
    registry.WriteInteger("Style", GetStyleBits());
  });
}

bool TCodeCustomHighlighter::LoadFromRegistry(RegRoot root, std::string_view key) {
  TRegistry registry(root);
  if (!registry.OpenKeyReadOnly(key)) return false;
  bool all = true;
  for (auto& attribute : attributes_) all = attribute->LoadFromRegistry(registry) && all;
  return all;
}

bool TCodeCustomHighlighter::SaveToRegistry(RegRoot root, std::string_view key) {
  TRegistry registry(root);
  if (!registry.OpenKey(key, true)) return false;
  bool all = true;
  for (auto& attribute : attributes_) all = attribute->SaveToRegistry(registry) && all;
  return all;
}

// Loads arbitrary bytes as a tag package, saves its first commands back into it, as the command
// editor does, and loads it again: the same commands come back. Loading stays linear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "project/settings/hotkeys.h"
#include "project/tags/tagcommands.h"
#include "tests/support/fuzz_env.h"

namespace {

// Each save reads and writes the whole package.
constexpr int kSavedCommands = 8;

std::string Dump(const TMyCmd& c) {
  return c.ShortName + "|" + c.LongName + "|" + c.Caption + "|" + ShortCutToText(c.HotKey) + "|" +
         (c.MenuEnabled ? "1" : "0") + (c.TrueButton ? "1" : "0") + "|" + c.Script + "|" +
         c.GroupName + "|" + c.PackageName() + "|" + std::to_string(c.MainGroup) + "|" +
         std::to_string(c.IndexInPackage) + "|" + (c.Glyph.isNull() ? "-" : "picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::FreshFolder();
  const std::string file = fuzzenv::Write("fuzz.bpk", text);
  std::unique_ptr<TAllCmd> loaded;
  int count = 0;
  fuzzenv::WithinBound(text.size(), [&] {
    loaded = std::make_unique<TAllCmd>();
    count = loaded->LoadPackage(file);
  });
  TAllCmd& first = *loaded;
  for (int i = 0; i < std::min(count, kSavedCommands); ++i)
    if (first.Items(i).TrueButton && !TAllCmd::SaveCommand(file, first.Items(i))) __builtin_trap();
  TAllCmd second;
  if (second.LoadPackage(file) != count) __builtin_trap();
  for (int i = 0; i < count; ++i)
    if (Dump(first.Items(i)) != Dump(second.Items(i))) __builtin_trap();
  return 0;
}

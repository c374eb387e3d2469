// Reads arbitrary bytes as the user's settings store holding, under the main window's key, the
// bar layout of a form with bars, a bar dock control, items and a sub item, as the main window
// reads it at start: the read stays linear, and the layout it leaves, saved and read back,
// changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bars/persist/barlayout.h"
#include "platform/files/files.h"
#include "platform/settings/regstore.h"
#include "tests/bars/menus_layout_fixture.h"
#include "tests/support/fuzz_env.h"

namespace {

constexpr const char* kLayoutKey = "\\Software\\Quorvane\\Brindlepress\\BPX4\\Size&Pos";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    const std::string store = regstore::FileName(RegRoot::CurrentUser);
    if (!ForceDirectories(ExtractFilePath(store)) || !WriteFileBytes(store, text)) __builtin_trap();
    regstore::Reset();
    barstest::LayoutForm form;
    LoadFromRegistry(*form.manager, kLayoutKey);
    const std::string loaded = barstest::Describe(*form.manager);
    SaveToRegistry(*form.manager, kLayoutKey);
    LoadFromRegistry(*form.manager, kLayoutKey);
    if (barstest::Describe(*form.manager) != loaded) __builtin_trap();
  });
  return 0;
}

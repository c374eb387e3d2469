// Reads arbitrary bytes as an ini file holding the bar layout of a form with bars, a bar dock
// control, items and a sub item: the read stays linear, and the layout it leaves, saved and
// read back, changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bars/persist/barlayout.h"
#include "tests/bars/menus_layout_fixture.h"
#include "tests/support/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  fuzzenv::WithinBound(text.size(), [&] {
    fuzzenv::FreshFolder();
    barstest::LayoutForm form;  // its design holds no user glyph, which the ini form drops
    LoadFromIniFile(*form.manager, fuzzenv::Write("layout.ini", text));
    const std::string loaded = barstest::Describe(*form.manager);
    const std::string saved = fuzzenv::Path("saved.ini");
    SaveToIniFile(*form.manager, saved);
    LoadFromIniFile(*form.manager, saved);
    if (barstest::Describe(*form.manager) != loaded) __builtin_trap();
  });
  return 0;
}

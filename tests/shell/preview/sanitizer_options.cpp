// What the sanitizers cannot check in a program that runs the web engine, which is not built for
// them: it frees some of its own objects through a base of another size (AddressSanitizer's
// new/delete type check would report it from inside the engine), and it keeps objects for the
// process's life, its own and those of the device library it calls.
#include "tests/support/sanitized.h"

#ifdef BP_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libudev\n";
}
#endif

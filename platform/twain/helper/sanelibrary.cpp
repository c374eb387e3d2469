/*
 * Binds SANE at run time: the library is opened by name, its entries are looked up by their C
 * symbols, and the result is handed over only when no lookup failed, so callers need no null
 * checks on the entries.
 */
#include "platform/twain/helper/sanelibrary.h"

#include <dlfcn.h>

namespace twain {

TSaneLibrary::~TSaneLibrary() {
  if (handle) dlclose(handle);
}

std::unique_ptr<TSaneLibrary> LoadSaneLibrary() {
  auto sane = std::make_unique<TSaneLibrary>();
  sane->handle = dlopen(kSaneLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!sane->handle) return nullptr;
  bool complete = true;
  // Casts the symbol to the entry's own pointer type. One miss clears `complete` for good; the
  // object is then dropped and its destructor closes the handle.
  auto find = [&](auto& entry, const char* name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(sane->handle, name));
    complete = complete && entry;
  };
  find(sane->init, "sane_init");
  find(sane->exit, "sane_exit");
  find(sane->get_devices, "sane_get_devices");
  find(sane->open, "sane_open");
  find(sane->close, "sane_close");
  find(sane->get_option_descriptor, "sane_get_option_descriptor");
  find(sane->control_option, "sane_control_option");
  find(sane->get_parameters, "sane_get_parameters");
  find(sane->start, "sane_start");
  find(sane->read, "sane_read");
  find(sane->cancel, "sane_cancel");
  find(sane->strstatus, "sane_strstatus");
  return complete ? std::move(sane) : nullptr;
}

}  // namespace twain

/*
 * Forwards a fetch to a function found in a shared library, and reports a failed load in the
 * request's Error instead.
 */
#include "platform/network/httpget.h"

#include <dlfcn.h>

#include <QCoreApplication>

namespace {

QString& ModuleFolder() {
  static QString folder;
  return folder;
}

// The module's entry, loaded at the first fetch, or why it cannot be loaded.
struct TModule {
  THttpGetEntry Entry = nullptr;
  QString Failure;
};

const TModule& Module() {
  // Runs once, at the first fetch: a folder set later has no effect, and a failed load is
  // remembered, not tried again. The handle is not closed, because Entry points into the library.
  static const TModule module = [] {
    const QString folder =
        ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
    void* handle =
        dlopen((folder + "/" + kNetworkModule).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return TModule{nullptr, QString::fromLocal8Bit(dlerror())};
    auto entry = reinterpret_cast<THttpGetEntry>(dlsym(handle, kHttpGetEntry));
    return TModule{entry, entry ? QString() : QString::fromLocal8Bit(dlerror())};
  }();
  return module;
}

}  // namespace

void RunHttpGet(THttpGet& get) {
  const TModule& module = Module();
  if (module.Entry)
    module.Entry(get);
  else
    get.Error = "The network module cannot be loaded: " + module.Failure;
}

void SetNetworkModuleFolder(const QString& folder) { ModuleFolder() = folder; }

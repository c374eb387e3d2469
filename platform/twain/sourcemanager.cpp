/*
 * Holds the current manager factory, which returns to SANE when given null, and puts picture bytes
 * on the heap behind a raw handle.
 */
#include "platform/twain/sourcemanager.h"

#include "platform/twain/sanemanager.h"

namespace twain {

namespace {
TManagerLoader loader = LoadSaneManager;
}

HDIB NewDib(QByteArray bytes) { return new TDib{std::move(bytes)}; }

void SetManagerLoader(TManagerLoader newLoader) { loader = newLoader ? newLoader : LoadSaneManager; }

std::unique_ptr<TSourceManager> LoadManager() { return loader(); }

}  // namespace twain

#include "platform/twain/sourcemanager.h"

namespace twain {

namespace {
TManagerLoader loader = nullptr;
}

void SetManagerLoader(TManagerLoader newLoader) { loader = newLoader; }

std::unique_ptr<TSourceManager> LoadManager() { return loader ? loader() : nullptr; }

}  // namespace twain

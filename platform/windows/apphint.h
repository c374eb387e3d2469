#pragma once
// The application's hint: what the menu entry under the pointer does, as "short|long" (the
// short part names it, the long part explains it), for the window that shows hints.
#include <string>
#include <string_view>

namespace apphint {

const std::string& Get();
void Set(std::string_view hint);

}  // namespace apphint

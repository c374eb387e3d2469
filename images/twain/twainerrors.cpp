/*
 * Shows the given text through the desktop layer as a warning with a fixed title and an OK button.
 */
#include "images/twain/twainerrors.h"

#include "platform/desktop/desktop.h"

namespace twain {

void ShowTwainError(std::string_view text) {
  desktop::Get().Message(text, "TWAIN Error", desktop::Icon::Warning, desktop::mbOK, 0);
}

}  // namespace twain

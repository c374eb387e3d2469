#pragma once
// The buttons of a message box for a set of desktop::Button flags, each with the desktop::Result
// it gives when clicked (mrNone for Help, which does not close the question).
#include <QMessageBox>
#include <utility>
#include <vector>

namespace desktop {

using MessageButtons = std::vector<std::pair<QAbstractButton*, int>>;
// Adds the buttons in a fixed order; an OK button when the set holds no answer button. With
// mbDefaultNo or mbDefaultCancel, No or Cancel is the default button.
MessageButtons AddMessageButtons(QMessageBox& box, int buttons);

}  // namespace desktop

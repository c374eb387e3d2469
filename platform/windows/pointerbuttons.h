#pragma once
// The mouse buttons the window system holds down at this moment, asked of the X server. Qt's own
// record lags behind it: Qt knows of a release only once it has handled it, and a release sent to
// a window that has gone since never reaches the record. Where the window system cannot be asked,
// Qt's record.
#include <Qt>

Qt::MouseButtons PointerButtonsNow();

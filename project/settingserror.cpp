/*
 * Shows the reason for a failed settings save in an error box with OK.
 */
#include "project/settingserror.h"

#include <string>

#include "platform/desktop.h"
#include "platform/wintext.h"

void ReportSettingsSaveError(std::string_view reason) {
  desktop::MessageDlg("Не удалось сохранить настройки: "_w + std::string(reason),
                      desktop::Icon::Error, desktop::mbOK);
}

#include "project/settings/settingserror.h"

#include <string>

#include "platform/desktop.h"
#include "platform/wintext.h"

namespace {

void Report(const std::string& text, std::string_view reason) {
  desktop::MessageDlg(text + std::string(reason), desktop::Icon::Error, desktop::mbOK);
}

}  // namespace

void ReportSettingsSaveError(std::string_view reason) {
  Report("Не удалось сохранить настройки: "_w, reason);
}

void ReportSettingsReadError(std::string_view reason) {
  Report("Не удалось прочитать настройки: "_w, reason);
}

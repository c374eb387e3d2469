#pragma once
#include <string_view>

// Tells the user that settings could not be saved, with the reason.
void ReportSettingsSaveError(std::string_view reason);
// Tells the user that settings could not be read (defaults are used), with the reason.
void ReportSettingsReadError(std::string_view reason);

#pragma once
#include <string_view>

// Tells the user that settings could not be saved, with the reason.
void ReportSettingsSaveError(std::string_view reason);
// A failed save of the user's settings store, with the file and the cause; nothing when the
// start already said that the store cannot be written.
void ReportUserStoreSaveError();
// At start, after the settings were read: a store that was damaged is told in the message list
// with the name of the copy kept of it; one that cannot be written is said once, with the file
// and the cause, and its later save failures stay silent.
void CheckUserStore();
// Tells the user that settings could not be read (defaults are used), with the reason.
void ReportSettingsReadError(std::string_view reason);

/*
 * Declares a warning box that takes its text from the caller, along with fixed wordings for load,
 * open, capability and memory failures.
 */
#pragma once
// The "TWAIN Error" box and its messages.
#include <string_view>

namespace twain {

// Views of string literals stay valid for the whole run, so they can be passed on without copying.
inline constexpr std::string_view kUnableToLoad = "Unable to load Source Manager (libsane.so.1)";
inline constexpr std::string_view kUnableToOpen = "Unable to open Source Manager (libsane.so.1)";
inline constexpr std::string_view kLastError = "TWAIN_ReportLastError: an error occurred";
inline constexpr std::string_view kSetOutsideState4 = "Attempt to set capability outside State 4.";
inline constexpr std::string_view kGetBelowState4 = "Attempt to get capability value below State 4.";
inline constexpr std::string_view kInsufficientMemory = "Insufficient Memory";

void ShowTwainError(std::string_view text);

}  // namespace twain

#pragma once
// Small routines shared by the controls and the image components.
#include <exception>
#include <stdexcept>
#include <string>

namespace auxctrls {

// The silent abort: ends an operation without a message of its own.
class EAbort : public std::runtime_error {
 public:
  EAbort() : std::runtime_error("Operation aborted") {}
};

// Every resource message of these libraries passes through here before it is shown or raised.
std::string PassResourceText(const std::string& text);

// Hands a failure to the GUI thread's event dispatch, which reports it like any failure of an
// event handler; callable from any thread. Dropped when there is no application.
void RaiseOnGuiThread(std::exception_ptr error);

// Restores the default cursor, shows "Function not yet implemented" and throws EAbort.
[[noreturn]] void ReportNotImplemented();

}  // namespace auxctrls

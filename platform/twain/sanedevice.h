#pragma once
// The open SANE device in the scanner helper: its options by name and the frames of a page.
#include <sane/sane.h>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/twain/sanehelper.h"
#include "platform/twain/scanframes.h"

namespace twain {

// An active option: its value type, capabilities and constraint (a range in the option's unit,
// or the choices of a string or word list).
struct TSaneOption {
  SANE_Value_Type type = SANE_TYPE_INT;
  SANE_Int cap = 0;
  SANE_Constraint_Type constraint = SANE_CONSTRAINT_NONE;
  double min = 0;
  double max = 0;
  QStringList choices;
};

// A page as the helper sends it.
struct TScanOutcome {
  SANE_Status status = SANE_STATUS_GOOD;
  std::string statusText;
  std::vector<TScanFrame> frames;
  qint64 bytes = 0;
  bool ended = false;
  // Takes one frame of the helper's; the Done frame ends the page.
  void Take(TSaneOp op, const std::string& fields);
};

class TSaneDevice {
 public:
  explicit TSaneDevice(TSaneHelper& helper) : helper_(helper) {}

  std::optional<TSaneOption> Option(const char* name) const;
  // Values as text: strings as they are, numbers in the option's unit (fixed as decimals).
  QString Value(const char* name) const;
  bool SetValue(const char* name, const QString& value);
  QStringList Choices(const char* name) const;

  SANE_Status Start() const;
  // False when the helper did not answer.
  bool Cancel() const;
  // The expected bytes of the next frame; -1 when unknown.
  qint64 ExpectedBytes() const;

 private:
  TSaneHelper& helper_;
};

}  // namespace twain

#pragma once
// The process's own CPU time, for tests that bound generously what outside input costs.
#include <string>

class QWidget;

namespace shelltest {

// User and system CPU seconds the process has taken so far.
double CpuSeconds();
// The CPU seconds of one read of a file into fresh memory and one copy of it, as the machine runs
// now: under load it grows as the work it measures does.
double ReadCost(const std::string& winPath);
// The bound for work on a file of outside input: `quiet` seconds, or `reads` reads of the file
// where the machine now reads slower than that allows (its read cost taken before and after).
struct TReadBound {
  TReadBound(std::string winPath, double quiet, double reads);
  // The bound, the second read cost taken now.
  double Seconds() const;
  std::string file;
  double quiet, reads, before;
};
// Paints the form and everything on it, as its first showing does.
void PaintAsShown(QWidget& form);

}  // namespace shelltest

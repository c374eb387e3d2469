#pragma once
// The process's own CPU time, for tests that bound generously what outside input costs.
class QWidget;

namespace shelltest {

// User and system CPU seconds the process has taken so far.
double CpuSeconds();
// Paints the form and everything on it, as its first showing does.
void PaintAsShown(QWidget& form);

}  // namespace shelltest

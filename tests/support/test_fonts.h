#pragma once
// Fonts that tests measure and draw with, loaded from the files of Debian's fonts-dejavu-core
// (tools/debian-packages.txt): what a test measures does not depend on the other fonts of the
// machine, nor on which face a family name such as "Courier New" resolves to there.
#include <QString>

namespace testfonts {

// DejaVu Sans: a proportional face whose "M" and "i", bold and regular, differ widely.
const QString& Proportional();
// DejaVu Sans Mono: a fixed-pitch face.
const QString& Fixed();

}  // namespace testfonts

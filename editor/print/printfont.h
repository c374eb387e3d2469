#pragma once
// Fonts on the printer: point sizes become pixel sizes at the printer's resolution.
#include <QFont>

QFont FontAtResolution(const QFont& font, int dpi);

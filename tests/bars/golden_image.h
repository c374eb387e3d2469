#pragma once
// Compares a drawn image with its checked-in golden image in tests/bars/golden. A difference
// fails the test and writes the drawn image and a diff image (differing pixels in red) beside
// the test; BP_UPDATE_GOLDEN=1 rewrites the checked-in image instead.
#include <QImage>
#include <QString>

void ExpectGolden(const QImage& image, const QString& name);

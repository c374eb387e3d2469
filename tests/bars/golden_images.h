#pragma once
// Comparing drawn images with the checked-in ones in tests/bars/golden. A difference fails and
// writes the drawn image and a diff image (differing pixels in red) into the working folder;
// BP_UPDATE_GOLDEN=1 rewrites the checked-in images instead.
#include <QImage>
#include <QString>

void ExpectGolden(const QImage& image, const QString& name);

#pragma once
// The picture classes by file extension. ".png" and ".gif" are read by our own classes; other
// kinds go through Qt's image readers.
#include <QString>
#include <functional>
#include <memory>

#include "images/picture/graphic.h"

namespace pictures {

using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

// The extension without its dot, any case.
void RegisterFileFormat(const QString& extension, const QString& description, GraphicFactory make);
void UnregisterFileFormat(const QString& extension);
// The registered factory for the extension; empty when none.
GraphicFactory FindFileFormat(const QString& extension);
QString FileFormatDescription(const QString& extension);
// A picture loaded from the file by its extension's class; throws on failure.
std::unique_ptr<TGraphic> LoadPicture(const QString& path);

// Registers the formats of this library (called on the registry's first use).
void RegisterBuiltInFormats();

}  // namespace pictures

/*
 * Keeps one process-wide map from lower-case extension to description and factory, and uses it to
 * choose the class that loads a file. Lookups and removals go through Formats, which first has the
 * built-in formats registered, once.
 */
#include "images/picture/formats.h"

#include <QFileInfo>
#include <map>

#include "images/picture/qtpicture.h"

namespace pictures {

namespace {

struct Format {
  QString description;
  GraphicFactory make;
};

std::map<QString, Format>& Storage() {
  static std::map<QString, Format> formats;
  return formats;
}

std::map<QString, Format>& Formats() {
  static const bool builtIn = (RegisterBuiltInFormats(), true);
  (void)builtIn;
  return Storage();
}

}  // namespace

void RegisterFileFormat(const QString& extension, const QString& description, GraphicFactory make) {
  // Storage is used directly so that a call made from RegisterBuiltInFormats does not re-enter the
  // static initialiser in Formats. Registering an extension again replaces its entry.
  Storage()[extension.toLower()] = {description, std::move(make)};
}

void UnregisterFileFormat(const QString& extension) { Formats().erase(extension.toLower()); }

GraphicFactory FindFileFormat(const QString& extension) {
  const auto found = Formats().find(extension.toLower());
  return found == Formats().end() ? GraphicFactory() : found->second.make;
}

QString FileFormatDescription(const QString& extension) {
  const auto found = Formats().find(extension.toLower());
  return found == Formats().end() ? QString() : found->second.description;
}

std::unique_ptr<TGraphic> LoadPicture(const QString& path) {
  const GraphicFactory make = FindFileFormat(QFileInfo(path).suffix());
  // An extension without a factory falls back to Qt's readers.
  std::unique_ptr<TGraphic> picture = make ? make() : std::make_unique<TQtPicture>();
  picture->LoadFromFile(path);
  return picture;
}

}  // namespace pictures

#include "images/picture/graphic.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace pictures {

void TGraphic::LoadFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("Cannot open file \"" + path.toStdString() + "\".");
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw std::runtime_error("Cannot create file \"" + path.toStdString() + "\".");
  SaveToStream(file);
  if (!file.commit()) throw std::runtime_error("Cannot write file \"" + path.toStdString() + "\".");
}

}  // namespace pictures

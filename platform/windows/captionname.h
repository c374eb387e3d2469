#pragma once
// The name a screen reader speaks for a caption: without its "&" letter marks ("&&" is an "&").
#include <QString>

inline QString CaptionName(const QString& caption) {
  QString name;
  name.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    name += caption[i];
  }
  return name;
}

#include "shell/commands/commandimages.h"

#include <QPainter>

#include "shell/commands/commandicons.h"

TImageList* MakeCommandImages(int size, QObject* parent) {
  auto* list = new TImageList(size, size, parent);
  for (int picture = 0; picture < kCommandIconCount; ++picture) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      CommandIcon(picture).paint(&painter, 0, 0, size, size);
    }
    // The bars take an image's bottom-left pixel for its transparent colour: it stays clear.
    image.setPixel(0, size - 1, 0);
    list->Add(image);
  }
  return list;
}

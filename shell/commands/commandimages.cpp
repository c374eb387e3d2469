#include "shell/commands/commandimages.h"

#include <QPainter>

#include "shell/commands/commandicons.h"
#include "shell/pictures.h"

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

TImageList* MakeEditorModeImages(QObject* parent) {
  auto* list = new TImageList(16, 16, parent);
  for (int item = 0; item < kEditorModePictureCount; ++item)
    list->Add(EditorModePictureImage(item));
  return list;
}

#include "shell/commands/commandimages.h"

#include <QIcon>
#include <QPainter>
#include <map>
#include <vector>

#include "shell/commands/commandicons.h"
#include "shell/pictures.h"

namespace {

// Looked up once a run, for every size.
const QIcon& CommandPicture(int picture) {
  static const std::vector<QIcon> icons = [] {
    std::vector<QIcon> found;
    for (int i = 0; i < kCommandIconCount; ++i) found.push_back(CommandIcon(i));
    return found;
  }();
  return icons[picture];
}

// Drawn once a run for each size: the bars' design, pictures included, is read again at every
// reset of a bar.
const std::vector<QImage>& CommandPictures(int size) {
  static std::map<int, std::vector<QImage>> drawn;
  std::vector<QImage>& images = drawn[size];
  if (!images.empty()) return images;
  for (int picture = 0; picture < kCommandIconCount; ++picture) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      CommandPicture(picture).paint(&painter, 0, 0, size, size);
    }
    // The bars take an image's bottom-left pixel for its transparent colour: it stays clear.
    image.setPixel(0, size - 1, 0);
    images.push_back(image);
  }
  return images;
}

}  // namespace

TImageList* MakeCommandImages(int size, QObject* parent) {
  auto* list = new TImageList(size, size, parent);
  for (const QImage& image : CommandPictures(size)) list->Add(image);
  return list;
}

TImageList* MakeEditorModeImages(QObject* parent) {
  auto* list = new TImageList(16, 16, parent);
  for (int item = 0; item < kEditorModePictureCount; ++item)
    list->Add(EditorModePictureImage(item));
  return list;
}

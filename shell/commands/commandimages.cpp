#include "shell/commands/commandimages.h"

#include <QIcon>
#include <QPainter>
#include <map>
#include <utility>

#include "shell/commands/commandicons.h"
#include "shell/pictures.h"

namespace {

// Looked up once a run, at its first use, for every size.
const QIcon& CommandPicture(int picture) {
  static std::map<int, QIcon> icons;
  auto found = icons.find(picture);
  if (found == icons.end()) found = icons.emplace(picture, CommandIcon(picture)).first;
  return found->second;
}

// Drawn once a run for each size, at its first use: the bars' design, pictures included, is read
// again at every reset of a bar.
const QImage& CommandPictureImage(int picture, int size) {
  static std::map<std::pair<int, int>, QImage> drawn;
  auto found = drawn.find({picture, size});
  if (found != drawn.end()) return found->second;
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    CommandPicture(picture).paint(&painter, 0, 0, size, size);
  }
  // The bars take an image's bottom-left pixel for its transparent colour: it stays clear.
  image.setPixel(0, size - 1, 0);
  return drawn.emplace(std::pair{picture, size}, image).first->second;
}

}  // namespace

TImageList* MakeCommandImages(int size, QObject* parent) {
  return new TImageList(
      size, size, kCommandIconCount,
      [size](int picture) { return CommandPictureImage(picture, size); }, parent);
}

TImageList* MakeEditorModeImages(QObject* parent) {
  auto* list = new TImageList(16, 16, parent);
  for (int item = 0; item < kEditorModePictureCount; ++item)
    list->Add(EditorModePictureImage(item));
  return list;
}

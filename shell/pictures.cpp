/*
 * Paints the icons of the tree, the editor modes and the modified page in code, on transparent
 * square images. Folders and lettered sheets are the two shapes behind the indexed pictures; an
 * index out of range gives a blank image or a null icon.
 */
#include "shell/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace {

constexpr int kSize = 16;

QImage Blank() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

QImage Folder(bool open, QColor color) {
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(color.darker(160));
  p.setBrush(color);
  p.drawRect(1, 4, 13, 9);
  p.drawRect(1, 2, 6, 2);
  if (open) {
    p.setBrush(color.lighter(130));
    QPainterPath lid;
    lid.moveTo(3, 7);
    lid.lineTo(15, 7);
    lid.lineTo(13, 13);
    lid.lineTo(1, 13);
    lid.closeSubpath();
    p.drawPath(lid);
  }
  return image;
}

// A sheet of paper with a coloured band and a letter or two.
QImage Sheet(QColor band, const QString& label) {
  QImage image = Blank();
  QPainter p(&image);
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  p.drawRect(2, 0, 11, 15);
  // The outline runs along columns 2 and 13, so a band 10 wide from column 3 just fills the space
  // between.
  p.fillRect(3, 1, 10, 5, band);
  QFont font;
  font.setPixelSize(label.size() > 1 ? 7 : 8);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(2, 6, 12, 9), Qt::AlignCenter, label);
  return image;
}

const char kTypeLetters[] = "HCJVPLASCXTIBMFZWRG";

// The remainder keeps the hue within 0 to 359: typeId 10 gives 370, which becomes 10.
QColor TypeColor(int typeId) { return QColor::fromHsv((typeId * 37) % 360, 160, 220); }

struct TModeSheet {
  const char* Label;
  QRgb Band;
};

const TModeSheet kModeSheets[kEditorModePictureCount] = {
    {"T", 0xA0A0A0},  {"<>", 0xE8742C}, {"{}", 0x3C78D8}, {"JS", 0xE8C520},
    {"VB", 0x2C4C9C}, {"P", 0x8A6CC0},  {"Pl", 0x3C9C9C}, {"J", 0xC04030},
    {"SQ", 0x4CA04C}, {"C+", 0x305890}, {"Pa", 0xC0A060},
};

}  // namespace

QImage TreePictureImage(int index) {
  if (index == 1) return Folder(true, QColor(240, 200, 80));
  if (index == 2 || index == 0) return Folder(false, QColor(240, 200, 80));
  // Tested before the letters, since 21 - 3 = 18 would also pass as a typeId.
  if (index == 21) return Folder(false, QColor(150, 200, 150));
  const int typeId = index - 3;
  // sizeof counts the closing zero, hence the - 1. Index 5 gives typeId 2, the letter J.
  if (typeId < 0 || typeId >= static_cast<int>(sizeof kTypeLetters) - 1) return Blank();
  return Sheet(TypeColor(typeId), QChar(kTypeLetters[typeId]));
}

QImage EditorModePictureImage(int item) {
  if (item < 0 || item >= kEditorModePictureCount) return Blank();
  // QColor ignores the alpha of a QRgb, so the bands come out opaque though the table gives none.
  return Sheet(QColor(kModeSheets[item].Band), QString::fromLatin1(kModeSheets[item].Label));
}

QIcon TreePicture(int index) {
  // Made at the first call and then shared; a QPixmap needs the GUI application to exist, so this
  // can't run during static start-up.
  static std::vector<QIcon> icons = [] {
    std::vector<QIcon> all;
    for (int i = 0; i < kTreePictureCount; ++i)
      all.emplace_back(QPixmap::fromImage(TreePictureImage(i)));
    return all;
  }();
  return index >= 0 && index < kTreePictureCount ? icons[index] : QIcon();
}

QIcon ModifiedPagePicture() {
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(220, 60, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(4, 4, 8, 8);
  return QIcon(QPixmap::fromImage(image));
}

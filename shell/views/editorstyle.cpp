#include "shell/views/editorstyle.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

#include "platform/wintext.h"

namespace {

struct TNamedColor {
  const char* Name;
  TColor Color;
};

const TNamedColor kColors[] = {
    {"Window", clWindow}, {"Window Text", clWindowText}, {"Black", 0x000000},
    {"Maroon", 0x000080}, {"Green", 0x008000},          {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},         {"Teal", 0x808000},
    {"Gray", 0x808080},   {"Silver", 0xC0C0C0},         {"Red", 0x0000FF},
    {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},         {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},          {"White", 0xFFFFFF},
};

QIcon Swatch(TColor color) {
  QPixmap pixmap(14, 14);
  pixmap.fill(ColorToQColor(color));
  return QIcon(pixmap);
}

QComboBox* ColorBox(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  for (const TNamedColor& color : kColors)
    box->addItem(Swatch(color.Color), color.Name, QVariant::fromValue(color.Color));
  return box;
}

// Selects the colour, adding it as "#RRGGBB" when the list lacks it.
void SelectColor(QComboBox* box, TColor color) {
  int index = box->findData(QVariant::fromValue(color));
  if (index < 0) {
    box->addItem(Swatch(color), ColorToQColor(color).name().toUpper(),
                 QVariant::fromValue(color));
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
}

TColor SelectedColor(const QComboBox* box) { return box->currentData().value<TColor>(); }

// A menu item showing a caption and a box.
void AddBoxItem(QMenu* menu, const char* caption, QWidget* box) {
  auto* item = new QWidget;
  auto* layout = new QHBoxLayout(item);
  layout->setContentsMargins(24, 2, 6, 2);
  auto* label = new QLabel(caption);
  label->setMinimumWidth(80);
  layout->addWidget(label);
  layout->addWidget(box, 1);
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(item);
  menu->addAction(action);
}

}  // namespace

TEditorStyleMenu::TEditorStyleMenu(QMenu* menu, std::function<void()> changed)
    : BGColorBox(ColorBox("BGColorBox")),
      FGColorBox(ColorBox("FGColorBox")),
      EFSMFontBox(new QFontComboBox) {
  EFSMFontBox->setObjectName("EFSMFontBox");
  EFSMFontBox->setMaxVisibleItems(12);
  AddBoxItem(menu, "Background:", BGColorBox);
  AddBoxItem(menu, "Foreground:", FGColorBox);
  AddBoxItem(menu, "Font:", EFSMFontBox);
  const auto report = [this, changed] {
    if (!suppressed_) changed();
  };
  for (QComboBox* box : {BGColorBox, FGColorBox, static_cast<QComboBox*>(EFSMFontBox)})
    QObject::connect(box, &QComboBox::currentIndexChanged, menu, report);
}

void TEditorStyleMenu::Fill(TColor background, TColor foreground, const std::string& fontName) {
  suppressed_ = true;
  SelectColor(BGColorBox, background);
  SelectColor(FGColorBox, foreground);
  const QString font = wintext::ToQt(fontName);
  const int index = EFSMFontBox->findText(font, Qt::MatchFixedString);
  if (index >= 0)
    EFSMFontBox->setCurrentIndex(index);
  else
    EFSMFontBox->setEditText(font);
  suppressed_ = false;
}

TColor TEditorStyleMenu::Background() const { return SelectedColor(BGColorBox); }
TColor TEditorStyleMenu::Foreground() const { return SelectedColor(FGColorBox); }
std::string TEditorStyleMenu::FontName() const { return wintext::FromQt(EFSMFontBox->currentText()); }

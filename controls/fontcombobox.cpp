/*
 * Fills a combo box with the installed font families that pass the option filter and paints the
 * rows itself. PopulateList hands sorted entries to a list model; the delegate reads the type bits
 * back from it and asks the box for the row's font and height. Picks, typed text and SetFontName
 * all report through FireChange, which stays silent while filling_ is set. A refill remembers the
 * text, replaces the entries under that flag, selects the name again and reports once if the text
 * came out different.
 */
#include "controls/fontcombobox.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QGuiApplication>
#include <QListView>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <vector>

#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"

namespace auxctrls {

namespace {

constexpr int kNoGlyphWidth = 20;
constexpr int kGlyphLeft = 2;
constexpr int kTextGap = 6;
constexpr int kTypeRole = Qt::UserRole;

struct TFontEntry {
  QString name;
  int type = 0;
};

class TFontListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(entries_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TFontEntry& entry = entries_[std::size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return entry.name;
    if (role == kTypeRole) return entry.type;
    return {};
  }
  void SetEntries(std::vector<TFontEntry> entries) {
    // A reset makes the combo box drop its edit text and reconsider its current row, so callers
    // must save and restore the selection around it.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
  }

 private:
  std::vector<TFontEntry> entries_;
};

class TFontItemDelegate : public QAbstractItemDelegate {
 public:
  explicit TFontItemDelegate(TFontComboBox& box) : QAbstractItemDelegate(&box), box_(box) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QRect rect = option.rect;
    int glyphWidth = kNoGlyphWidth;
    if (index.data(kTypeRole).toInt() & kTrueTypeFontType) {
      const QImage& glyph = TFontComboBox::TrueTypeGlyph();
      glyphWidth = glyph.width();
      const QRect at(rect.left() + kGlyphLeft,
                     (rect.top() + rect.bottom() + 1 - glyph.height()) / 2, glyph.width(),
                     glyph.height());
      painter->drawImage(QStyle::visualRect(option.direction, rect, at), glyph);
    }
    QRect text = rect;
    // Outline rows start their text at 16 + 6 = 22 pixels from the left edge, rows without the
    // glyph at 20 + 6 = 26. The rectangle is mirrored afterwards for right-to-left layouts.
    text.setLeft(rect.left() + glyphWidth + kTextGap);
    painter->setFont(box_.ItemFont(index.row()));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QStyle::visualRect(option.direction, rect, text),
                      int(QStyle::visualAlignment(option.direction, Qt::AlignLeft)) |
                          Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int text = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    // Reserves the wider of the two text offsets, 26, whatever the family's type, plus a gap on
    // the right.
    return QSize(kNoGlyphWidth + kTextGap + text + kTextGap, box_.ItemHeight());
  }

 private:
  TFontComboBox& box_;
};

// Each set option can only exclude, so combined options narrow the list: foTrueTypeOnly with
// foNoSymbolFonts leaves outline families that are not symbol fonts.
bool Passes(const fontfamilies::TFontFamily& family, unsigned options) {
  if (options & foOEMFontsOnly) return false;
  if (options & foAnsiOnly && !family.latin) return false;
  if (options & (foTrueTypeOnly | foScalableOnly) && !family.outline) return false;
  if (options & foFixedPitchOnly && !family.fixedPitch) return false;
  if (options & foNoSymbolFonts && family.symbol) return false;
  return true;
}

// Two overlapping T letters drawn from rectangles: no font is needed.
QImage DrawTrueTypeGlyph() {
  QImage glyph(16, 12, QImage::Format_ARGB32_Premultiplied);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  const auto letter = [&](int left, int top, QColor color) {
    painter.fillRect(left, top, 9, 2, color);
    painter.fillRect(left + 3, top, 3, 9, color);
  };
  letter(1, 1, QColor(128, 128, 128));
  // Drawn second, the black letter covers the grey one where they cross; it ends at 6 + 9 = 15 by
  // 3 + 9 = 12, inside the 16 by 12 image.
  letter(6, 3, QColor(0, 0, 0));
  return glyph;
}

}  // namespace

TFontComboBox::TFontComboBox(QWidget* parent) : TOwnerDrawComboBox(parent) {
  setModel(new TFontListModel(this));
  setItemDelegate(new TFontItemDelegate(*this));
  if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
  // Qt emits activated for the user's choices only, so the code that selects a row itself has to
  // call FireChange.
  connect(this, &QComboBox::activated, this, [this] { FireChange(); });
  connect(this, &QComboBox::editTextChanged, this,
          [this](const QString& text) { TextEdited(text); });
  connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] { RefillList(); });
  // Called from a constructor, the virtual PopulateList runs this class's version even for a
  // derived box. The selection is cleared afterwards because the combo box may pick a row on its
  // own when the model is reset.
  filling_ = true;
  PopulateList();
  setCurrentIndex(-1);
  filling_ = false;
}

const QImage& TFontComboBox::TrueTypeGlyph() {
  static const QImage glyph = DrawTrueTypeGlyph();
  return glyph;
}

int TFontComboBox::MinItemHeight() const {
  return std::max(TOwnerDrawComboBox::MinItemHeight(), TrueTypeGlyph().height() - 1);
}

std::string TFontComboBox::FontName() const { return wintext::FromQt(currentText()); }

void TFontComboBox::SetFontName(std::string_view name) {
  const QString value = wintext::ToQt(name);
  if (value == currentText()) return;
  const int index = value.isEmpty() ? -1 : findText(value, Qt::MatchFixedString);
  if (index >= 0) {
    setCurrentIndex(index);
  } else {
    setCurrentIndex(-1);
    if (isEditable()) setEditText(value);
  }
  FireChange();
}

void TFontComboBox::SetDevice(TFontDevice value) {
  if (value == device_) return;
  device_ = value;
  RefillList();
}

void TFontComboBox::SetOptions(unsigned value) {
  if (value == options_) return;
  options_ = value;
  RefillList();
}

void TFontComboBox::SetTrueTypeOnly(bool value) {
  SetOptions(value ? options_ | foTrueTypeOnly : options_ & ~unsigned(foTrueTypeOnly));
}

void TFontComboBox::SetUseFonts(bool value) {
  if (value == useFonts_) return;
  useFonts_ = value;
  // UseFonts changes neither the entries nor their order, so repainting the list is enough.
  view()->viewport()->update();
}

QFont TFontComboBox::ItemFont(int index) const {
  QFont font = this->font();
  // A symbol family lacks the bit and keeps the box's own font, so its name stays readable.
  if (useFonts_ && itemData(index, kTypeRole).toInt() & kOwnTypefaceAllowed)
    font.setFamilies({itemText(index)});
  return font;
}

void TFontComboBox::PopulateList() {
  std::vector<TFontEntry> entries;
  QSet<QString> listed;
  for (const fontfamilies::TFontFamily& family : fontfamilies::InstalledFamilies()) {
    if (!Passes(family, options_) || listed.contains(family.name)) continue;
    listed.insert(family.name);
    // An outline text family gets 0x4 | 0x100 = 0x104, an outline symbol family just 0x4.
    entries.push_back({family.name, (family.outline ? kTrueTypeFontType : kRasterFontType) |
                                        (family.symbol ? 0 : kOwnTypefaceAllowed)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const TFontEntry& a, const TFontEntry& b) {
    return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
  });
  // The cast relies on the model set in the constructor; replacing it with another kind would
  // break this line.
  static_cast<TFontListModel*>(model())->SetEntries(std::move(entries));
}

void TFontComboBox::RefillList() {
  const std::string remembered = FontName();
  filling_ = true;
  try {
    PopulateList();
    // Muted by filling_, this leaves the report to the comparison below. A drop-down list whose
    // family has gone ends up empty and reports; an editable box keeps the text and does not.
    SetFontName(remembered);
  } catch (...) {
    // Left set after a failure, the flag would silence OnChange for good.
    filling_ = false;
    throw;
  }
  filling_ = false;
  if (FontName() != remembered) FireChange();
}

void TFontComboBox::FireChange() {
  if (!filling_ && OnChange) OnChange();
}

void TFontComboBox::TextEdited(const QString& text) {
  if (!isEditable() || filling_) return;
  const int index = findText(text, Qt::MatchFixedString);
  // Typing "arial" selects Arial, and its spelling then replaces the typed text and signals
  // another edit. By then the row is already current, so this check ends the echo and OnChange
  // fires once.
  if (index < 0 || index == currentIndex()) return;
  setCurrentIndex(index);
  FireChange();
}

}  // namespace auxctrls

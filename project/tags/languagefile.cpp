#include "project/tags/languagefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "platform/windows/captionname.h"
#include "project/settings/storedtext.h"
#include "project/text/textroutines.h"

std::unique_ptr<TMemIniFile> OpenLanguageFile(std::string_view fileName) {
  const std::string path = files::ProgramDir() + std::string(fileName);
  if (!FileExists(path)) return nullptr;
  try {
    return std::make_unique<TMemIniFile>(path);
  } catch (const EIniFileError& e) {
    desktop::MessageDlg(e.what(), desktop::Icon::Error, desktop::mbOK);
    return nullptr;
  }
}

namespace {

constexpr std::string_view kKeepLine = "fsdef";

// One form's section of the language file.
class FormTexts {
 public:
  FormTexts(const TMemIniFile& ini, std::string form) : ini_(ini), form_(std::move(form)) {}

  // As stored: the translator removes quotes itself, from captions and hints only. A value longer
  // than a profile value is cut there and named in the message list: a control lays its text out
  // on every paint.
  std::string Read(const std::string& key, std::string_view def = "") const {
    std::string value = ini_.ReadRawString(form_, form_ + key, def);
    BoundStoredText(value, kMaxProfileText, ini_.FileName(), "[" + form_ + "] " + form_ + key);
    return value;
  }

 private:
  const TMemIniFile& ini_;
  std::string form_;
};

// Caption and hint values may be quoted to keep blanks at their ends.
QString Unquote(const std::string& value) { return wintext::ToQt(WithoutDoubleQuotes(value)); }

// Labels show "\n" in a value as a line break.
QString LabelText(QString text) {
  return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QTabWidget* TabWidgetOfPage(QObject* object) {
  auto* stack = qobject_cast<QStackedWidget*>(object->parent());
  return stack ? qobject_cast<QTabWidget*>(stack->parent()) : nullptr;
}

// The setter of an object's Qt property of that name (bar items publish Caption and Hint so),
// empty when it has none.
std::function<void(const QString&)> PropertySetter(QObject* object, const char* name) {
  if (object->metaObject()->indexOfProperty(name) < 0) return {};
  return [object, name](const QString& t) { object->setProperty(name, t); };
}

// The setter of an object's caption, empty when it has none.
std::function<void(const QString&)> CaptionSetter(QObject* object) {
  if (auto* label = qobject_cast<QLabel*>(object))
    return [label](const QString& t) {
      QWidget* buddy = label->buddy();
      const bool namesBuddy = buddy && buddy->accessibleName() == CaptionName(label->text());
      label->setText(LabelText(t));
      if (namesBuddy) buddy->setAccessibleName(CaptionName(label->text()));
    };
  if (auto* button = qobject_cast<QAbstractButton*>(object))
    return [button](const QString& t) { button->setText(t); };
  if (auto* group = qobject_cast<QGroupBox*>(object))
    return [group](const QString& t) { group->setTitle(t); };
  if (auto* menu = qobject_cast<QMenu*>(object))
    return [menu](const QString& t) { menu->setTitle(t); };
  if (auto* action = qobject_cast<QAction*>(object))
    return [action](const QString& t) { action->setText(t); };
  if (auto* tabs = TabWidgetOfPage(object)) {
    auto* page = static_cast<QWidget*>(object);
    return [tabs, page](const QString& t) { tabs->setTabText(tabs->indexOf(page), t); };
  }
  return PropertySetter(object, "Caption");
}

// A control named by its hint, as a picture-only button, keeps its name the hint.
std::function<void(const QString&)> HintSetter(QObject* object) {
  const bool isLabel = qobject_cast<QLabel*>(object) != nullptr;
  if (auto* widget = qobject_cast<QWidget*>(object))
    return [widget, isLabel](const QString& t) {
      const bool namedByHint =
          !widget->accessibleName().isEmpty() && widget->accessibleName() == widget->toolTip();
      widget->setToolTip(isLabel ? LabelText(t) : t);
      if (namedByHint) widget->setAccessibleName(widget->toolTip());
    };
  if (auto* action = qobject_cast<QAction*>(object))
    return [action](const QString& t) { action->setToolTip(t); };
  return PropertySetter(object, "Hint");
}

void ApplyText(const FormTexts& texts, const std::string& key,
               const std::function<void(const QString&)>& set) {
  if (!set) return;
  const std::string value = texts.Read(key);
  if (!value.empty()) set(Unquote(value));
}

// Lines of a memo; the value "fsdef" (also the default of a missing key) keeps a line.
QString TranslateLines(const FormTexts& texts, const std::string& prefix, const QString& text) {
  if (text.isEmpty()) return text;
  QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const std::string value = texts.Read(prefix + ".lines[" + std::to_string(i) + "]", kKeepLine);
    if (value != kKeepLine) lines[i] = wintext::ToQt(value);
  }
  return lines.join(QLatin1Char('\n'));
}

// Replaces item i (0 .. count-1) with a non-empty value of key prefix + "[i]" + suffix.
void TranslateIndexed(const FormTexts& texts, const std::string& prefix, const char* suffix,
                      int count, const std::function<void(int, const QString&)>& set) {
  for (int i = 0; i < count; ++i) {
    const std::string value = texts.Read(prefix + "[" + std::to_string(i) + "]" + suffix);
    if (!value.empty()) set(i, wintext::ToQt(value));
  }
}

QList<QRadioButton*> RadioItems(QObject* object) {
  auto* group = qobject_cast<QGroupBox*>(object);
  if (!group) return {};
  return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// The field of a form layout row: the widget, or the first widget of a nested row.
QWidget* FieldWidget(QLayoutItem* item) {
  if (!item) return nullptr;
  if (item->widget()) return item->widget();
  QLayout* row = item->layout();
  return row && row->count() > 0 ? FieldWidget(row->itemAt(0)) : nullptr;
}

// The labels that form layouts make for their rows have no names of their own: the label of
// field K is known as K + "Lbl".
void NameFieldLabels(QWidget& form) {
  for (QFormLayout* layout : form.findChildren<QFormLayout*>())
    for (int row = 0; row < layout->rowCount(); ++row) {
      auto* label = qobject_cast<QLabel*>(FieldWidget(layout->itemAt(row, QFormLayout::LabelRole)));
      QWidget* field = FieldWidget(layout->itemAt(row, QFormLayout::FieldRole));
      if (label && field && label->objectName().isEmpty() && !field->objectName().isEmpty())
        label->setObjectName(field->objectName() + QStringLiteral("Lbl"));
    }
}

void TranslateComponent(const FormTexts& texts, QObject* object) {
  const std::string prefix = "." + wintext::FromQt(object->objectName());
  ApplyText(texts, prefix + ".Caption", CaptionSetter(object));
  ApplyText(texts, prefix + ".Hint", HintSetter(object));

  if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
    memo->setPlainText(TranslateLines(texts, prefix, memo->toPlainText()));
  if (auto* memo = qobject_cast<QTextEdit*>(object))
    memo->setPlainText(TranslateLines(texts, prefix, memo->toPlainText()));

  const std::string items = prefix + ".items";
  const QList<QRadioButton*> radios = RadioItems(object);
  TranslateIndexed(texts, items, "", radios.size(),
                   [&](int i, const QString& t) { radios[i]->setText(t); });
  if (auto* combo = qobject_cast<QComboBox*>(object))
    TranslateIndexed(texts, items, "", combo->count(),
                     [combo](int i, const QString& t) { combo->setItemText(i, t); });
  if (auto* list = qobject_cast<QListWidget*>(object))
    TranslateIndexed(texts, items, "", list->count(),
                     [list](int i, const QString& t) { list->item(i)->setText(t); });
  if (auto* view = qobject_cast<QTreeWidget*>(object))
    TranslateIndexed(texts, prefix + ".Columns", ".Caption", view->columnCount(),
                     [view](int i, const QString& t) { view->headerItem()->setText(i, t); });
}

// The window takes the size its new texts need at once, inner widgets first: one about to show
// is placed on the screen by that size, and does not grow after it is mapped. (A hidden window
// would learn its inner sizes only from posted layout requests, after it shows.)
void FitToTexts(QWidget& window) {
  const QList<QWidget*> inner = window.findChildren<QWidget*>();
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
    if (QLayout* layout = (*it)->layout()) layout->activate();
    (*it)->updateGeometry();
  }
  if (QLayout* layout = window.layout()) {
    layout->invalidate();
    layout->activate();
  }
}

}  // namespace

void ApplyLanguageFile(const std::vector<QWidget*>& forms, const TMemIniFile* languageIni,
                       const std::function<bool(const QObject&)>& translatedElsewhere) {
  if (!languageIni) return;
  for (QWidget* form : forms) {
    if (!form) continue;
    const FormTexts texts(*languageIni, wintext::FromQt(form->objectName()));
    const std::string caption = texts.Read(".Caption");
    if (!caption.empty()) form->setWindowTitle(Unquote(caption));
    NameFieldLabels(*form);
    // Setting a text may replace a control's inner objects: hold the named ones weakly.
    QList<QPointer<QObject>> named;
    for (QObject* object : form->findChildren<QObject*>())
      if (!object->objectName().isEmpty()) named.append(object);
    for (const QPointer<QObject>& object : named)
      if (object && !(translatedElsewhere && translatedElsewhere(*object)))
        TranslateComponent(texts, object);
    if (form->isWindow()) FitToTexts(*form);
  }
}

std::optional<std::string> ComponentText(const TMemIniFile& languageIni, const std::string& form,
                                         const std::string& component, std::string_view property) {
  const std::string value =
      FormTexts(languageIni, form).Read("." + component + "." + std::string(property));
  if (value.empty()) return std::nullopt;
  return StripDoubleQuotes(value);
}

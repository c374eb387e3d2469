/*
 * Collects the texts a form shows into a flat list, each with its key. The public function builds
 * a collector for one form; the collector takes the window title, then visits the objects found
 * below the form. Each visited object is a bar item, an action or a widget, and is first tested
 * for being shown by the rule for its kind. What passes is named and its texts go through one
 * filter that cleans them, drops empty ones and appends the rest. The tests for menus and bar
 * items call themselves up the chain of openers until they reach something on show.
 */
#include "tests/shell/visibletexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "bars/items/item.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "flatcombo/fontnamecombobox.h"

namespace {

// Hints show "&" as it is; captions take it for the accelerator's mark.
QString Shown(QString text, bool hint) {
  // Markup goes first, so an entity such as "&lt;" is decoded before the accelerator step could
  // eat its "&".
  if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
  if (!hint) {
    // A doubled "&" is parked as \x01 while single ones are removed: "Save && &Close" becomes
    // "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  return text.trimmed();
}

// Hidden by the program rather than by a tab or stack showing another page.
bool HiddenOnPurpose(const QWidget& form, const QWidget* widget) {
  // The walk stops below the form, so a form not yet shown still gives its texts.
  for (; widget && widget != &form; widget = widget->parentWidget()) {
    // A stack hides the pages that are not current, and a tab widget keeps its pages in such a
    // stack, so a hidden direct child of a stack is let through.
    if (widget->isHidden() && !qobject_cast<QStackedWidget*>(widget->parentWidget())) return true;
    if (qobject_cast<const QFontComboBox*>(widget) ||
        dynamic_cast<const TbxfFontNameComboBox*>(widget))
      return true;
  }
  return false;
}

// A menu counts when some shown menu, bar or button opens it, or it pops up by itself.
bool MenuShown(const QMenu& menu);

// Some shown menu, bar or button holds the object's action.
bool HolderShown(const QList<QObject*>& holders) {
  for (QObject* holder : holders) {
    // A closed menu is a hidden widget, so it is judged by its opener and must not fall to the
    // isHidden test below.
    if (auto* menu = qobject_cast<QMenu*>(holder)) {
      if (MenuShown(*menu)) return true;
    } else if (auto* widget = qobject_cast<QWidget*>(holder); widget && !widget->isHidden()) {
      return true;
    }
  }
  return false;
}

bool MenuShown(const QMenu& menu) {
  const QAction* opener = menu.menuAction();
  if (!opener->isVisible()) return false;
  // No holder at all means nothing opens the menu, which is taken as a popup of its own.
  return opener->associatedObjects().isEmpty() || HolderShown(opener->associatedObjects());
}

// A bar item is shown when it may show and one of its links stands on a shown bar, in a shown
// item's menu or in a popup menu.
bool ItemShown(const TbxBarItem& item) {
  if (item.Visible() != ivAlways) return false;
  for (int i = 0; i < item.GetLinkCount(); ++i) {
    const TbxLinksOwner& owner = item.GetLink(i)->GetLinks().Owner();
    // A submenu's item is tested through its own links in turn, so a submenu reachable from no
    // shown bar or popup hides what it holds.
    if ((owner.Bar && owner.Bar->Visible()) || owner.PopupMenu ||
        (owner.SubItem && ItemShown(*owner.SubItem)))
      return true;
  }
  return false;
}

bool ActionShown(const QAction& action) {
  return action.isVisible() && !action.isSeparator() && HolderShown(action.associatedObjects());
}

class Collector {
 public:
  explicit Collector(QWidget& form)
      : form_(form),
        name_(form.objectName().isEmpty() ? form.metaObject()->className() : form.objectName()) {}

  // Moves the list out, so a collector serves one call.
  std::vector<TVisibleText> Run() {
    // A window title shows "&" as it is.
    Add(name_, QStringLiteral("Caption"), form_.windowTitle(), false);
    for (QObject* object : form_.findChildren<QObject*>()) Visit(*object);
    return std::move(texts_);
  }

 private:
  // An unnamed object is told by its class and nearest named ancestor, as in "MainForm.<QLabel in
  // Panel1>", or by the form when there is none.
  QString Name(const QObject& object) const {
    if (!object.objectName().isEmpty()) return name_ + "." + object.objectName();
    const QObject* named = object.parent();
    while (named && named != &form_ && named->objectName().isEmpty()) named = named->parent();
    return name_ + ".<" + object.metaObject()->className() + " in " +
           (named && named != &form_ ? named->objectName() : name_) + ">";
  }

  void Add(const QString& component, const QString& property, const QString& text,
           bool mayMarkKey = true) {
    const bool hint = property == QStringLiteral("Hint");
    const QString shown = Shown(text, hint);
    if (shown.isEmpty()) return;
    // Looks at the raw text, as the shown one has lost its marks: "&Open" marks a key, "Fish &&
    // Chips" does not.
    const bool marksKey =
        mayMarkKey && !hint && QString(text).remove(QStringLiteral("&&")).contains('&');
    texts_.push_back({component + "." + property, component, shown, marksKey});
  }

  void AddIndexed(const QString& component, const char* list, int i, const char* suffix,
                  const QString& text) {
    // "items", 2 and "" give "items[2]"; "Columns", 0 and ".Caption" give "Columns[0].Caption".
    Add(component, QString("%1[%2]%3").arg(list).arg(i).arg(suffix), text);
  }

  void Visit(QObject& object) {
    if (auto* item = qobject_cast<TbxBarItem*>(&object)) {
      if (!ItemShown(*item)) return;
      const QString name = Name(*item);
      const QString caption = item->property("Caption").toString();
      const QString hint = item->property("Hint").toString();
      Add(name, "Caption", caption);
      // Both sides are compared as shown, so caption "&Open" with hint "Open" is listed once.
      if (Shown(hint, true) != Shown(caption, false)) Add(name, "Hint", hint);
      return;
    }
    if (auto* action = qobject_cast<QAction*>(&object)) {
      if (!ActionShown(*action)) return;
      // A submenu shows its title through the action that opens it.
      if (QMenu* menu = action->menu()) return Add(Name(*menu), "Caption", action->text());
      const QString name = Name(*action);
      Add(name, "Caption", action->text());
      // Qt makes a tool tip from the action's text when none is set; this keeps that copy out.
      if (Shown(action->toolTip(), true) != Shown(action->text(), false))
        Add(name, "Hint", action->toolTip());
      return;
    }
    auto* widget = qobject_cast<QWidget*>(&object);
    if (!widget || HiddenOnPurpose(form_, widget)) return;
    if (qobject_cast<QMenu*>(widget) && !MenuShown(*static_cast<QMenu*>(widget))) return;
    const QString name = Name(*widget);
    Add(name, "Hint", widget->toolTip());
    if (auto* label = qobject_cast<QLabel*>(widget)) Add(name, "Caption", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) Add(name, "Caption", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) Add(name, "Caption", group->title());
    if (auto* menu = qobject_cast<QMenu*>(widget)) Add(name, "Caption", menu->title());
    if (qobject_cast<QToolBar*>(widget) || qobject_cast<QDockWidget*>(widget))
      Add(name, "Caption", widget->windowTitle());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        // A tab's texts are keyed by its page widget, not by the tab widget and an index.
        const QString page = Name(*tabs->widget(i));
        Add(page, "Caption", tabs->tabText(i));
        Add(page, "Hint", tabs->tabToolTip(i));
      }
    // A tab widget's inner bar is passed over, since its tabs were listed under their pages above.
    if (auto* bar = qobject_cast<QTabBar*>(widget);
        bar && !qobject_cast<QTabWidget*>(bar->parent()))
      for (int i = 0; i < bar->count(); ++i) AddIndexed(name, "Tabs", i, "", bar->tabText(i));
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) AddIndexed(name, "items", i, "", combo->itemText(i));
    // Hidden rows are skipped but still counted, so an index stays the row's position in the list.
    if (auto* list = qobject_cast<QListWidget*>(widget))
      for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) AddIndexed(name, "items", i, "", list->item(i)->text());
    if (auto* tree = qobject_cast<QTreeWidget*>(widget); tree && !tree->isHeaderHidden())
      for (int i = 0; i < tree->columnCount(); ++i)
        if (!tree->isColumnHidden(i))
          AddIndexed(name, "Columns", i, ".Caption", tree->headerItem()->text(i));
    // A column without a header item of its own gives null and is left out.
    if (auto* table = qobject_cast<QTableWidget*>(widget);
        table && !table->horizontalHeader()->isHidden())
      for (int i = 0; i < table->columnCount(); ++i)
        if (QTableWidgetItem* item = table->horizontalHeaderItem(i);
            item && !table->isColumnHidden(i))
          AddIndexed(name, "Columns", i, ".Caption", item->text());
  }

  QWidget& form_;
  QString name_;
  std::vector<TVisibleText> texts_;
};

}  // namespace

std::vector<TVisibleText> VisibleTexts(QWidget& form) { return Collector(form).Run(); }

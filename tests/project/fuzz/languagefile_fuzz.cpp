// Applies arbitrary bytes as the language file to a small fixed form with a component of each
// kind the translator reaches. The translation is a fixed point: applying the file a second time
// changes no text; and it stays linear in the file's size.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/settings/inifile.h"
#include "project/tags/languagefile.h"
#include "tests/support/fuzz_env.h"

namespace {

// The parent owns the new widget, so callers may drop the pointer. With a null parent nothing owns
// it until a container takes it, which is how the tab pages are made.
template <class T>
T* Make(QWidget* parent, const char* name) {
  auto* widget = new T(parent);
  widget->setObjectName(name);
  return widget;
}

// Everything created here ends up below the form, directly or through the group box or the tab
// widget. Destroying the returned pointer therefore frees it all, and one recursive search from
// the form reaches it all.
std::unique_ptr<QWidget> MakeForm() {
  auto form = std::make_unique<QWidget>();
  form->setObjectName("TestForm");
  form->setWindowTitle("Test form");
  Make<QLabel>(form.get(), "Label1")->setText("Name:");
  Make<QPushButton>(form.get(), "Button1")->setText("OK");
  Make<QComboBox>(form.get(), "ComboBox1")->addItems({"Red", "Green"});
  Make<QListWidget>(form.get(), "ListBox1")->addItems({"One", "Two", "Three"});
  Make<QPlainTextEdit>(form.get(), "Memo1")->setPlainText("first\nsecond\nthird");
  Make<QTextEdit>(form.get(), "RichEdit1")->setPlainText("rich\ntext");
  Make<QTreeWidget>(form.get(), "ListView1")->setHeaderLabels({"File", "Size"});
  auto* group = Make<QGroupBox>(form.get(), "RadioGroup1");
  group->setTitle("Mode");
  // The radio buttons get a text but no object name, so they can be told apart only by their place
  // in the group.
  for (const char* text : {"Fast", "Slow"}) new QRadioButton(text, group);
  auto* tabs = Make<QTabWidget>(form.get(), "PageControl1");
  // addTab reparents the page into the tab widget, which is why the page may start without a
  // parent.
  tabs->addTab(Make<QWidget>(nullptr, "TabSheet1"), "First");
  tabs->addTab(Make<QWidget>(nullptr, "TabSheet2"), "Second");
  auto* menu = new QMenu("File", form.get());
  menu->setObjectName("MenuFile");
  // QMenu::addAction does not take ownership, so the action needs the form as its parent to be
  // freed.
  auto* action = new QAction("Open", form.get());
  action->setObjectName("ActionOpen");
  menu->addAction(action);
  return form;
}

// Every text the translator may set.
std::string Texts(const QWidget& form) {
  QStringList out{form.windowTitle()};
  // The search is recursive and also returns widgets that Qt creates inside its own controls. They
  // do no harm, because both snapshots walk the same tree in the same order.
  for (QObject* object : form.findChildren<QObject*>()) {
    out << object->objectName();
    // These tests are separate rather than an else chain because one object can match several of
    // them: a label adds its tool tip as a widget and then its text as a label.
    if (auto* w = qobject_cast<QWidget*>(object)) out << w->toolTip();
    if (auto* a = qobject_cast<QAction*>(object)) out << a->text() << a->toolTip();
    if (auto* l = qobject_cast<QLabel*>(object)) out << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(object)) out << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(object)) out << g->title();
    if (auto* m = qobject_cast<QMenu*>(object)) out << m->title();
    if (auto* e = qobject_cast<QPlainTextEdit*>(object)) out << e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(object)) out << e->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(object))
      for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    if (auto* l = qobject_cast<QListWidget*>(object))
      for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    if (auto* t = qobject_cast<QTreeWidget*>(object))
      for (int i = 0; i < t->columnCount(); ++i) out << t->headerItem()->text(i);
    if (auto* t = qobject_cast<QTabWidget*>(object))
      for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
  }
  // The NUL between the texts keeps their borders visible: "ab", "c" and "a", "bc" would otherwise
  // join to the same string.
  return out.join(QChar(0)).toStdString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzenv::Repeated(data, size);
  const std::unique_ptr<QWidget> form = MakeForm();
  fuzzenv::WithinBound(text.size(), [&] {
    TMemIniFile language;
    language.SetText(text);
    ApplyLanguageFile({form.get()}, &language);
    const std::string once = Texts(*form);
    ApplyLanguageFile({form.get()}, &language);
    // The trap ends the process, which the fuzzer records as a crash together with the input.
    if (Texts(*form) != once) __builtin_trap();
  });
  return 0;
}

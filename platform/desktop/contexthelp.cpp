/*
 * Ties help numbers to widgets through a dynamic property and opens the help from F1 or a What's
 * This click. SetContext() stores the number and gives the widget an event filter; both the filter
 * and the F1 shortcut ask ContextOf(), which climbs the parents, and pass the number found to
 * desktop::Get().ShowHelp().
 */
#include "platform/desktop/contexthelp.h"

#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QWhatsThis>
#include <QWidget>

#include "platform/desktop/desktop.h"

namespace contexthelp {

namespace {

constexpr char kContextProperty[] = "helpContext";

// Answers What's This on a control with its help context.
class TWhatsThisHelp : public QObject {
 public:
  explicit TWhatsThisHelp(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::QueryWhatsThis && event->type() != QEvent::WhatsThis) return false;
    const int context = ContextOf(static_cast<QWidget*>(watched));
    if (context == 0) return false;
    event->accept();
    // The query is only accepted, which tells Qt that the control has help; the click itself opens
    // it.
    if (event->type() == QEvent::WhatsThis) {
      QWhatsThis::leaveWhatsThisMode();
      desktop::Get().ShowHelp(context);
    }
    return true;
  }
};

}  // namespace

void AddHelpKey(QWidget* window) {
  QObject::connect(new QShortcut(Qt::Key_F1, window), &QShortcut::activated, window, [window] {
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window does not count; the window's own context is used then.
    const int context = ContextOf(focus && window->isAncestorOf(focus) ? focus : window);
    if (context != 0) desktop::Get().ShowHelp(context);
  });
}

void AddHelpButton(QWidget* dialog) {
  dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  QObject::connect(new QShortcut(Qt::SHIFT | Qt::Key_F1, dialog), &QShortcut::activated, dialog,
                   [] { QWhatsThis::enterWhatsThisMode(); });
  AddHelpKey(dialog);
}

void SetContext(QWidget* widget, int context) {
  // Tested before the property is set: a second call finds it valid and adds no second filter.
  if (!widget->property(kContextProperty).isValid()) new TWhatsThisHelp(widget);
  widget->setProperty(kContextProperty, context);
}

int ContextOf(const QWidget* widget) {
  // A property not set reads as 0, just like a stored 0, and sends the search to the parent; it
  // ends at the window and does not go on to the window's owner.
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    const int context = widget->property(kContextProperty).toInt();
    if (context != 0) return context;
  }
  return 0;
}

}  // namespace contexthelp

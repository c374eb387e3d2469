/*
 * Turns a dock into a dotted name and finds it again from that name. The search picks a starting
 * object, walks down one name at a time, and accepts the result only if it is a bar dock of the
 * asking manager.
 */
#include "bars/persist/dockpath.h"

#include <QApplication>

#include "bars/dock/bardockcontrol.h"
#include "bars/model/manager.h"
#include "platform/text/wintext.h"

namespace {

bool NamedAs(const QObject& object, std::string_view name) {
  return wintext::SameText(wintext::FromQt(object.objectName()), name);
}

QObject* FindForm(std::string_view name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (NamedAs(*widget, name)) return widget;
  return nullptr;
}

// Each "."-separated name is found among the objects below the previous one.
QObject* FindNested(QObject* root, std::string_view path) {
  while (root && !path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    QObject* found = nullptr;
    // findChildren looks at all depths, so a path may skip the objects in between; the first match
    // wins.
    for (QObject* child : root->findChildren<QObject*>())
      if (NamedAs(*child, name)) {
        found = child;
        break;
      }
    root = found;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return root;
}

}  // namespace

std::string DockControlPath(const TbxDockControl* dock) {
  if (!dock) return {};
  std::string path = wintext::FromQt(dock->objectName());
  const QWidget* form = dock->window();
  // A dock that is itself the window is not named twice.
  if (form != dock && !form->objectName().isEmpty())
    path = wintext::FromQt(form->objectName()) + "." + path;
  return path;
}

TbxDockControl* FindDockControl(const TbxBarManager& manager, std::string_view path) {
  if (path.empty()) return nullptr;
  const std::size_t dot = path.find('.');
  // "EditorForm.PaletteDock" looks for PaletteDock inside EditorForm. An unknown form gives a null
  // root, which FindNested passes through.
  QObject* found = dot == std::string_view::npos
                       ? FindNested(manager.OwnerForm(), path)
                       : FindNested(FindForm(path.substr(0, dot)), path.substr(dot + 1));
  auto* dock = qobject_cast<TbxBarDockControl*>(found);
  return dock && dock->BarManager() == &manager ? dock : nullptr;
}

#include "project/settings/windowopt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/registry.h"
#include "platform/wintext.h"

namespace {

// The form's key; empty for a form without a name (it would be the settings key itself).
std::string FormKey(const QWidget& form) {
  std::string name = wintext::FromQt(form.objectName());
  return name.empty() ? "" : std::string(kUserKey) + "\\" + name;
}

}  // namespace

TWindowOpt::TWindowOpt() {
  QSize screen(1024, 768);
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->size();
  Height = screen.height() - 40;
  Width = screen.width() - 40;
}

bool TWindowOpt::SavePlacement(const QWidget& form, std::string_view path, int index) const {
  const std::string key = FormKey(form);
  if (key.empty()) return false;
  try {
    TRegistry reg(RegRoot::CurrentUser);
    if (!reg.OpenKey(key, true)) return false;
    const bool maximized = form.isMaximized();
    reg.WriteBool("Max", maximized);
    if (!maximized) {
      reg.WriteInteger("Left", form.x());
      reg.WriteInteger("Top", form.y());
      reg.WriteInteger("Height", form.height());
      reg.WriteInteger("Width", form.width());
      reg.WriteInteger("ext", ext);
    }
    if (!path.empty()) reg.WriteString("Path", path);
    if (index >= -1) reg.WriteInteger("ext", index);
    return true;
  } catch (const ERegistryError&) {
    return false;
  }
}

bool TWindowOpt::LoadPlacement(const QWidget& form) {
  const std::string key = FormKey(form);
  TRegistry reg(RegRoot::CurrentUser);
  if (key.empty() || !reg.OpenKeyReadOnly(key)) return false;
  try {
    Max = reg.ReadBool("Max");
    Left = reg.ReadInteger("Left");
    Top = reg.ReadInteger("Top");
    Height = reg.ReadInteger("Height");
    Width = reg.ReadInteger("Width");
    Path = reg.ReadString("Path");
  } catch (const ERegistryError&) {
    return false;
  }
  try {
    ext = reg.ReadInteger("ext");
  } catch (const ERegistryError&) {
    ext = -2;
  }
  return true;
}

void TWindowOpt::ApplyPlacement(QWidget& form) const {
  form.move(Left, Top);
  form.resize(Width > 0 ? Width : form.width(), Height > 0 ? Height : form.height());
  if (Max) form.setWindowState(form.windowState() | Qt::WindowMaximized);
}

/*
 * Keeps a form's placement in the registry between runs. A save writes the normal rectangle, the
 * maximized flag, the path and the index under the form's own key. A load fills the fields, and
 * applying them fits the rectangle to the screens present now before the form is moved.
 * RestorePlacement joins the two and then starts following the form, so that a later save can
 * still find its normal rectangle.
 */
#include "project/settings/windowopt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <vector>

#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "project/settings/normalplacement.h"
#include "project/settings/screenfit.h"
#include "project/settings/storedtext.h"

namespace {

// The form's key; empty for a form without a name (it would be the settings key itself).
std::string FormKey(const QWidget& form) {
  std::string name = wintext::FromQt(form.objectName());
  return name.empty() ? "" : std::string(kUserKey) + "\\" + name;
}

QRect PlaceOnScreens(const QRect& stored) {
  std::vector<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens())
    areas.push_back(screen->availableGeometry());
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? FitOnScreens(stored, areas, primary->availableGeometry()) : stored;
}

}  // namespace

TWindowOpt::TWindowOpt() {
  QSize screen(1024, 768);
  // Screens can be asked for only with a GUI application; without one 1024 by 768 stands, which
  // gives a width of 984 and a height of 728.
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
    // Without a known normal rectangle the four stored numbers stay as they were.
    if (const std::optional<QRect> normal = TNormalPlacement::Of(form)) {
      reg.WriteInteger("Left", normal->left());
      reg.WriteInteger("Top", normal->top());
      reg.WriteInteger("Height", normal->height());
      reg.WriteInteger("Width", normal->width());
    }
    if (!maximized) reg.WriteInteger("ext", ext);
    if (!path.empty()) reg.WriteString("Path", path);
    // Written after the member's value, so a given index wins; with -2 and a maximized form the
    // stored one stays.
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
    Path = ReadStoreText(reg, "Path");
  } catch (const ERegistryError&) {
    return false;
  }
  // Read apart from the others: a missing index gives -2 and the load still succeeds.
  try {
    ext = reg.ReadInteger("ext");
  } catch (const ERegistryError&) {
    ext = -2;
  }
  return true;
}

void TWindowOpt::ApplyPlacement(QWidget& form) const {
  // A stored size of zero or less keeps the form's present one.
  const QSize size(Width > 0 ? Width : form.width(), Height > 0 ? Height : form.height());
  const QRect placement = PlaceOnScreens(QRect(QPoint(Left, Top), size));
  form.move(placement.topLeft());
  form.resize(placement.size());
  // A native window made before the first show (as for a floating child) takes a plain move as
  // the client area's position: its frame goes there instead.
  if (QWindow* window = form.windowHandle(); window && !form.isVisible()) {
    window->resize(placement.size());
    window->setFramePosition(placement.topLeft());
  }
  if (Max) form.setWindowState(form.windowState() | Qt::WindowMaximized);
}

bool TWindowOpt::RestorePlacement(QWidget& form) {
  const bool read = LoadPlacement(form);
  if (read) ApplyPlacement(form);
  // Done after a failed read too, so a form without a stored placement can save one later.
  TNormalPlacement::Follow(form);
  return read;
}

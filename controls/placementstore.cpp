/*
 * Saves a window's normal rectangle, state and pixels per inch to a section of an ini or
 * registry-style store and applies them again later. The form routines go through the screen-value
 * helpers, which add the screen size to a key, and these go through the Ini functions, which pick
 * the store held in the variant. A restore sets the position first and the state second. The
 * functions that build default file, key and section names work on their own and share no state
 * with the rest.
 */
#include "controls/placementstore.h"

#include <cxxabi.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <charconv>
#include <cstdlib>
#include <typeinfo>

#include "controls/textwords.h"
#include "platform/text/wintext.h"

namespace auxctrls {

namespace {

constexpr std::string_view kWordDelimiters = " ,";

// The object's own class name, without namespaces.
std::string ClassName(const QObject& object) {
  // Through a reference to a polymorphic object typeid gives the run-time type, so a descendant
  // form is stored under its own name and not its base's. If demangling fails, the mangled name is
  // used as it stands.
  const char* mangled = typeid(object).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangled text comes from malloc and belongs to the caller; freeing null after a failure
  // does nothing.
  std::free(demangled);
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string Name(const QObject& object) { return wintext::FromQt(object.objectName()); }

// completeBaseName drops just the last extension: /opt/tool.v2.bin gives tool.v2, hence
// tool.v2.INI as the default ini file.
std::string ExecutableBaseName() {
  return wintext::FromQt(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

// Word n of a position string: 0 when not a number, def when missing.
int PositionWord(const std::string& text, std::size_t n, int def) {
  // n counts from 1. With "100,50" word 2 is 50, while word 3 is missing and yields def.
  const std::string word = ExtractNthWord(n, text, kWordDelimiters);
  if (word.empty()) return def;
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number that fits an int: "12px" or an overflowing value yields 0, not
  // def.
  return error == std::errc() && end == word.data() + word.size() ? value : 0;
}

// Accepts more codes than ShowCmd writes: 6 and 7 also mean minimised. The 0 that stands for a
// missing key falls to the default branch and gives a normal window.
Qt::WindowStates StoredState(long long showCmd) {
  switch (showCmd) {
    case 2:
    case 6:
    case 7:
      return Qt::WindowMinimized;
    case 3:
      return Qt::WindowMaximized;
    default:
      return Qt::WindowNoState;
  }
}

// Qt can report a window as minimised and maximised at once; the minimised test comes first, so
// such a form is stored as 2.
int ShowCmd(const QWidget& form) {
  if (form.isMinimized()) return 2;
  if (form.isMaximized()) return 3;
  return 1;
}

// Qt has no valid normal geometry for a widget that is not a window; the current geometry stands
// in for it then.
QRect NormalGeometry(const QWidget& form) {
  const QRect normal = form.normalGeometry();
  return normal.isValid() ? normal : form.geometry();
}

void RestorePosition(QWidget& form, const TIniStorage& storage, std::string_view section) {
  const std::string normPos = ReadScreenValue(storage, section, "NormPos");
  // Either key proves that a placement was saved. With MinMaxPos alone the words of NormPos are
  // all missing, so the form's current values are used below.
  const bool found = !normPos.empty() || !ReadScreenValue(storage, section, "MinMaxPos").empty();
  // A missing PixelsPerInch defaults to the form's own value and so counts as a match. A stored 96
  // on a form at 120 leaves the form where it is, since the saved pixels would not fit.
  const int dpi = int(IniReadInteger(storage, section, "PixelsPerInch", form.logicalDpiY()));
  if (!found || dpi != form.logicalDpiY()) return;
  const QRect current = NormalGeometry(form);
  const int left = PositionWord(normPos, 1, current.left());
  const int top = PositionWord(normPos, 2, current.top());
  // Right and bottom are left + width and top + height. QRect::right() is one pixel less, so using
  // it here would shrink the form by a pixel on a restore.
  const int right = PositionWord(normPos, 3, current.left() + current.width());
  const int bottom = PositionWord(normPos, 4, current.top() + current.height());
  // Equal minimum and maximum sizes mark a form of fixed size, which keeps its width and height.
  // Other forms take the stored rectangle if its right edge lies beyond its left: "100,50,500,350"
  // gives 400 by 300 at 100,50.
  if (form.minimumSize() == form.maximumSize())
    form.setGeometry(left, top, current.width(), current.height());
  else if (left < right)
    form.setGeometry(left, top, right - left, bottom - top);
}

}  // namespace

std::string ComponentSectionName(const QObject* component) {
  if (!component) return "";
  if (component->isWidgetType()) {
    const auto* widget = static_cast<const QWidget*>(component);
    if (widget->isWindow()) return ClassName(*widget);
    // No separator is put in here: Edit1 in a TMainForm gives TMainFormEdit1, while a non-widget
    // Timer1 owned by that window gives TMainForm.Timer1 below.
    return ClassName(*widget->window()) + Name(*widget);
  }
  // Just the direct parent is looked at; an object nested deeper gets its bare name.
  const QObject* owner = component->parent();
  if (owner && owner->isWidgetType() && static_cast<const QWidget*>(owner)->isWindow())
    return ClassName(*owner) + "." + Name(*component);
  return Name(*component);
}

std::string DefaultIniFileName() { return ExecutableBaseName() + ".INI"; }

std::string DefaultRegistryKey() { return "Software\\" + ExecutableBaseName(); }

std::string IniReadString(const TIniStorage& storage, std::string_view section,
                          std::string_view ident, std::string_view def) {
  // At most one of the two get_if calls finds its type; an empty variant matches neither and falls
  // through to def.
  if (const auto* ini = std::get_if<TIniFile*>(&storage))
    return (*ini)->ReadString(section, ident, def);
  if (const auto* reg = std::get_if<TRegIniFile*>(&storage))
    return (*reg)->ReadString(section, ident, def);
  return std::string(def);
}

void IniWriteString(const TIniStorage& storage, std::string_view section, std::string_view ident,
                    std::string_view value) {
  if (const auto* ini = std::get_if<TIniFile*>(&storage)) (*ini)->WriteText(section, ident, value);
  if (const auto* reg = std::get_if<TRegIniFile*>(&storage))
    (*reg)->WriteString(section, ident, value);
}

long long IniReadInteger(const TIniStorage& storage, std::string_view section,
                         std::string_view ident, long long def) {
  if (const auto* ini = std::get_if<TIniFile*>(&storage))
    return (*ini)->ReadInteger(section, ident, def);
  if (const auto* reg = std::get_if<TRegIniFile*>(&storage))
    return (*reg)->ReadInteger(section, ident, def);
  return def;
}

void IniWriteInteger(const TIniStorage& storage, std::string_view section, std::string_view ident,
                     int value) {
  if (const auto* ini = std::get_if<TIniFile*>(&storage))
    (*ini)->WriteInteger(section, ident, value);
  if (const auto* reg = std::get_if<TRegIniFile*>(&storage))
    (*reg)->WriteInteger(section, ident, value);
}

void IniEraseSection(const TIniStorage& storage, std::string_view section) {
  if (const auto* ini = std::get_if<TIniFile*>(&storage)) (*ini)->EraseSection(section);
  if (const auto* reg = std::get_if<TRegIniFile*>(&storage)) (*reg)->EraseSection(section);
}

std::string ScreenSizeSuffix() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the size is Qt's invalid one and the suffix becomes "(-1x-1)".
  const QSize size = screen ? screen->size() : QSize();
  return "(" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ")";
}

std::string ReadScreenValue(const TIniStorage& storage, std::string_view section,
                            std::string_view ident) {
  // The empty default makes a missing key and an empty value look alike, so both lead to the bare
  // name.
  const std::string value =
      IniReadString(storage, section, std::string(ident) + ScreenSizeSuffix(), "");
  return value.empty() ? IniReadString(storage, section, ident, "") : value;
}

void WriteScreenValue(const TIniStorage& storage, std::string_view section, std::string_view ident,
                      std::string_view value) {
  // The second write keeps the bare name at the latest value, which a screen size with no entry of
  // its own then reads.
  IniWriteString(storage, section, std::string(ident) + ScreenSizeSuffix(), value);
  IniWriteString(storage, section, ident, value);
}

void WriteFormPlacement(const QWidget& form, const TIniStorage& storage, std::string_view section) {
  // The normal rectangle is stored even for a maximised form, so that it has a size to return to.
  const QRect normal = NormalGeometry(form);
  IniWriteInteger(storage, section, "Flags", 0);
  IniWriteInteger(storage, section, "ShowCmd", ShowCmd(form));
  IniWriteInteger(storage, section, "PixelsPerInch", form.logicalDpiY());
  WriteScreenValue(storage, section, "MinMaxPos", "-1,-1,-1,-1");
  WriteScreenValue(storage, section, "NormPos",
                   std::to_string(normal.left()) + "," + std::to_string(normal.top()) + "," +
                       std::to_string(normal.left() + normal.width()) + "," +
                       std::to_string(normal.top() + normal.height()));
}

void ReadFormPlacement(QWidget& form, const TIniStorage& storage, std::string_view section,
                       bool restorePosition, bool restoreState) {
  if (!restorePosition && !restoreState) return;
  // The position goes in before the state, so that a maximised state is laid over the restored
  // rectangle.
  if (restorePosition) RestorePosition(form, storage, section);
  if (restoreState) {
    const Qt::WindowStates state = StoredState(IniReadInteger(storage, section, "ShowCmd", 0));
    // Replaces the three size states and keeps the other flags, such as the active one. A section
    // without ShowCmd therefore returns a maximised form to normal.
    form.setWindowState(
        (form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) |
        state);
  }
  form.update();
}

}  // namespace auxctrls

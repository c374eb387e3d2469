#pragma once
// Storage routines of form placement, usable on their own: default names of the ini file, the
// registry key and a component's section; strings and integers on either kind of storage; a
// form's placement written to and read from a section.
//
// A placement section holds "FormVersion" (written by TFormPlacement), "Flags" (0), "ShowCmd"
// (1 normal, 2 minimised, 3 maximised), "PixelsPerInch", "MinMaxPos" (no counterpart here:
// written "-1,-1,-1,-1", ignored) and "NormPos" ("left,top,right,bottom" of the normal
// geometry), the last two under the bare name and under the name with the screen size appended
// ("NormPos(1024x768)"); a read prefers the screen's own. Window systems that place windows
// themselves (Wayland) ignore the position.
#include <string>
#include <string_view>
#include <variant>

#include "platform/settings/inifile.h"
#include "platform/settings/reginifile.h"

class QObject;
class QWidget;

namespace auxctrls {

// No storage reads every value as its default and ignores writes.
using TIniStorage = std::variant<std::monostate, TIniFile*, TRegIniFile*>;

// '' for none; a window: its class name; a widget in a window: the window's class name followed
// by the widget's object name; any other object: "Owner.Name" with the class name of a window
// that owns it, else its name. Class names are the C++ ones without namespaces.
std::string ComponentSectionName(const QObject* component);
// The executable's file name with the extension ".INI".
std::string DefaultIniFileName();
// "Software\" followed by the executable's file name without extension.
std::string DefaultRegistryKey();

std::string IniReadString(const TIniStorage& storage, std::string_view section,
                          std::string_view ident, std::string_view def);
// A value enclosed in quotes (or with blanks at an end) is written in a further pair of double
// quotes to an ini file, so that it reads back as written.
void IniWriteString(const TIniStorage& storage, std::string_view section, std::string_view ident,
                    std::string_view value);
long long IniReadInteger(const TIniStorage& storage, std::string_view section,
                         std::string_view ident, long long def);
void IniWriteInteger(const TIniStorage& storage, std::string_view section, std::string_view ident,
                     int value);
void IniEraseSection(const TIniStorage& storage, std::string_view section);

// "(WIDTHxHEIGHT)" of the primary screen.
std::string ScreenSizeSuffix();
// The value under ident + ScreenSizeSuffix(), or when that is empty under ident.
std::string ReadScreenValue(const TIniStorage& storage, std::string_view section,
                            std::string_view ident);
void WriteScreenValue(const TIniStorage& storage, std::string_view section, std::string_view ident,
                      std::string_view value);

void WriteFormPlacement(const QWidget& form, const TIniStorage& storage, std::string_view section);
// The position is applied only when a position was stored at the screen's pixels per inch; a
// form of fixed size only moves. Missing or non-numeric words read as the form's current ones.
void ReadFormPlacement(QWidget& form, const TIniStorage& storage, std::string_view section,
                       bool restorePosition, bool restoreState);

}  // namespace auxctrls

/*
 * Supplies the values of the $-variables from one table that pairs a name with a function taking
 * the parser. IsScriptDollarName lets the tokenizer recognise a name, ScriptDollarReadsSession
 * tells whether its value comes from the user's session, and ScriptDollarValue runs the function.
 * Values are worked out at the moment of use, so two uses of $random or $nowtime on one line may
 * differ.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "platform/core/random.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/script/scriptparser.h"
#include "project/script/scriptuser.h"
#include "project/script/scriptwords.h"
#include "project/text/localeformats.h"
#include "project/text/textroutines.h"

namespace {

using TDollarValue = TScriptValue (*)(const parser& context);

// A random whole number of Digits digits (0 .. 9 for one digit).
TScriptValue RandomDigits(int digits) {
  int low = 1;
  for (int i = 1; i < digits; ++i) low *= 10;
  // high must be set before low drops to 0 for one digit, or the range would be empty. Three
  // digits give low 100 and high 1000, so a draw over 900 numbers is added to 100. Ten digits
  // would overflow int.
  const int high = low * 10;
  if (digits == 1) low = 0;
  return static_cast<double>(low + core::Random(high - low));
}

std::string SelectedText() {
  std::string text;
  IMainWindow* window = Program().MainWindow;
  // Without a main window, or when it reports no selection, the script gets an empty text and the
  // line goes on.
  if (!window || !window->GetSelectedText(text)) return {};
  return text;
}

std::string ClipboardText() {
  // The clipboard belongs to the Qt GUI application, so a program running without one gets an
  // empty text.
  if (!qGuiApp) return {};
  return wintext::FromQt(QGuiApplication::clipboard()->text());
}

std::string UserName() {
  const TScriptUser user = CurrentScriptUser();
  // The alias stands in when the first name is empty, even if there is a last name.
  return user.FirstName.empty() ? user.Alias : user.FirstName + " " + user.LastName;
}

struct TDollarVariable {
  std::string_view name;
  TDollarValue value;
  bool session = false;  // read from the user's session: see ScriptDollarReadsSession
};

// Names must be written in lower case here, because IsScriptDollarName lowers the word before
// comparing. A new entry that reads the user's session needs true as its third member; when left
// out, the entry counts as not reading it.
const TDollarVariable kDollarVariables[] = {
    {"$random", [](const parser&) -> TScriptValue { return core::Random(1000000000) / 1e9; }},
    {"$random1", [](const parser&) { return RandomDigits(1); }},
    {"$random2", [](const parser&) { return RandomDigits(2); }},
    {"$random3", [](const parser&) { return RandomDigits(3); }},
    {"$random4", [](const parser&) { return RandomDigits(4); }},
    {"$random5", [](const parser&) { return RandomDigits(5); }},
    {"$random6", [](const parser&) { return RandomDigits(6); }},
    {"$seltext", [](const parser&) -> TScriptValue { return SelectedText(); }, true},
    {"$currentfilename", [](const parser& p) -> TScriptValue { return p.CurrentFileName; }},
    {"$newstr", [](const parser&) -> TScriptValue { return "\n"; }},
    {"$tab", [](const parser&) -> TScriptValue { return "    "; }},
    {"$clipboard", [](const parser&) -> TScriptValue { return ClipboardText(); }, true},
    {"$dq", [](const parser&) -> TScriptValue { return "\""; }},
    {"$today", [](const parser&) -> TScriptValue { return LocaleDateText(Now()); }},
    {"$username", [](const parser&) -> TScriptValue { return UserName(); }, true},
    {"$usermail", [](const parser&) -> TScriptValue { return CurrentScriptUser().Email; }, true},
    {"$userurl", [](const parser&) -> TScriptValue { return CurrentScriptUser().Url; }, true},
    {"$nowtime", [](const parser&) -> TScriptValue { return LocaleTimeText(Now()); }},
    {"$templatesdir",
     [](const parser&) -> TScriptValue { return files::ProgramDir() + "template4\\"; }},
    {"$currentfilepath", [](const parser& p) -> TScriptValue { return p.CurrentFilePath; }},
    {"$currentprojpath", [](const parser& p) -> TScriptValue { return p.CurrentProjPath; }},
    {"$currentrootpath", [](const parser& p) -> TScriptValue { return p.CurrentRootPath; }},
    {"$webdatetime", [](const parser&) -> TScriptValue { return WebDateTime(Now()); }},
};

}  // namespace

bool IsScriptDollarName(std::string_view word) {
  const std::string lower = wintext::AsciiLowerCase(word);
  for (const TDollarVariable& variable : kDollarVariables)
    if (lower == variable.name) return true;
  return false;
}

bool ScriptDollarReadsSession(std::string_view name) {
  // Compares the name as given, just as ScriptDollarValue does, so a spelling that finds no entry
  // here finds no value there either.
  for (const TDollarVariable& variable : kDollarVariables)
    if (name == variable.name) return variable.session;
  return false;
}

TScriptValue ScriptDollarValue(std::string_view name, const parser& context) {
  for (const TDollarVariable& variable : kDollarVariables)
    if (name == variable.name) return variable.value(context);
  return {};
}

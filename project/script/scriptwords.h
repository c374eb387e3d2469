#pragma once
// The words of the script language: command words, $-variables and variable names.
#include <string_view>

class parser;
class TScriptValue;

// Letter case is ignored.
bool IsScriptCommandWord(std::string_view word);
bool IsScriptDollarName(std::string_view word);
// The variable A to Z a name stands for (its first letter, upper-cased): 0 to 25, or -1 when the
// name does not start with a Latin letter.
int ScriptVariableSlot(std::string_view name);
// Whether a $-variable reads the user's session: the clipboard, the selection, the user's own
// details. Like its value, only the table's letter case reads anything.
bool ScriptDollarReadsSession(std::string_view name);
// The value of a $-variable; unassigned for a name written in another letter case than the
// table's. The context paths come from Context.
TScriptValue ScriptDollarValue(std::string_view name, const parser& context);

#pragma once
// The bar framework's own texts (its menus, messages and the customizing form) in the
// language of the language file: section "BarStrings" maps each English text to its
// translation.
class TMemIniFile;

void TranslateBarStrings(const TMemIniFile& languageIni);

#pragma once
// The bar framework's texts in the language file: section [BarStrings] gives each text's
// translation under the text itself with its end blanks trimmed (a value keeps its end blanks in
// quotes). Installing it makes every bar text that the section names read translated.
class TMemIniFile;

void InstallBarStringsTranslation(const TMemIniFile& languageIni);

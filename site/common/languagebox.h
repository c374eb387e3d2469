#pragma once
// The language boxes of the site dialogs: the items show the language names as the language file
// translates them, while options and projects keep the English names.
#include <string>

class QComboBox;

// Adds the six languages, each keeping its English name beside the shown text.
void FillLanguageBox(QComboBox* box);
// Selects the language of that English name (or of that shown text); an editable box shows any
// other name as it is, a fixed one stays as it is.
void SelectLanguage(QComboBox* box, const std::string& name);
// The English name of the language the box shows; a name typed into the box as typed.
std::string ChosenLanguage(const QComboBox* box);

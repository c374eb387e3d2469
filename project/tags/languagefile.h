#pragma once
// The language file: forms are built with English texts, and at run time the language file
// ("Russian.ini", beside the program) replaces them. For a form whose object name is F, section F
// holds the keys F.Caption, F.K.Caption, F.K.Hint, F.K.lines[i], F.K.items[i] and
// F.K.Columns[i].Caption for the child objects K of the form (matched by object name). The label
// that a form layout shows for its field K is the object K + "Lbl".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class QWidget;
class TMemIniFile;

// The named file in the program's folder, or nullptr when there is none (or it cannot be read).
std::unique_ptr<TMemIniFile> OpenLanguageFile(std::string_view fileName);

// Applies the file to each form in order; null forms are skipped.
//  - Caption: a form's title; the text of labels, buttons, actions; the title of group boxes and
//    menus; the tab text of a tab page.
//  - Hint: the tool tip of widgets and actions.
//  - lines: the lines of a plain or rich text edit (the value "fsdef" keeps the line).
//  - items: the items of a combo box, a list widget and a radio group (a group box whose direct
//    children include radio buttons: they are its items, in order).
//  - Columns: the header captions of a tree widget.
// Only existing lines, items and columns are looked up. Captions and hints lose one leading and
// one trailing double quote; lines, items and columns are used as written, quotes included.
// Objects for which `translatedElsewhere` holds are left to their owner.
void ApplyLanguageFile(const std::vector<QWidget*>& forms, const TMemIniFile* languageIni,
                       const std::function<bool(const QObject&)>& translatedElsewhere = {});

// The caption or hint (property "Caption" or "Hint") that the file gives the component of the
// form, quotes removed as above; nothing when the file gives no text.
std::optional<std::string> ComponentText(const TMemIniFile& languageIni, const std::string& form,
                                         const std::string& component, std::string_view property);

#pragma once
// The texts a user sees on a form: its title, the captions and hints of its controls, actions
// and menus, tab captions, combo box and list items and column titles, each with the language
// file key that would give it (Form.Component.Caption and the like).
#include <QString>
#include <vector>

class QWidget;

struct TVisibleText {
  QString key;            // "Form.Component.Caption", "Form.Component.items[2]", ...
  QString component;      // "Form.Component"
  QString text;           // as shown, without the "&" of accelerators
  bool marksKey = false;  // a caption whose "&" marks an accelerator key
};

// Every text of the form and of the objects it holds, but those of explicitly hidden controls
// (pages of tab and stacked widgets count as shown) and of font lists. A form without a name is
// known by its class.
std::vector<TVisibleText> VisibleTexts(QWidget& form);

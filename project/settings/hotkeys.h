#pragma once
// Hot keys in their stored text form: modifier names and the key name joined by "+"
// ("Shift+Ctrl+F1", "Ins", "Del", "BkSp", "PgUp", "Alt+X"). Names match ignoring case and the
// modifiers may come in any order; texts are written with the modifiers in the order Shift, Ctrl,
// Alt. An empty key sequence is "" and an unknown text gives an empty sequence.
#include <QKeySequence>
#include <string>
#include <string_view>

QKeySequence TextToShortCut(std::string_view text);
std::string ShortCutToText(const QKeySequence& key);

#pragma once
// The save of a Windows-1251 page that holds characters the code page lacks: the user chooses how
// they are written.
class TMyEdit;

// True when the page may be written: it needs no choice, or the user chose character references
// (an HTML page) or the page in UTF-8 (its charset declaration then says so). False when the user
// goes back to the editor: nothing is written.
bool ChooseEncodingForSave(TMyEdit& page);

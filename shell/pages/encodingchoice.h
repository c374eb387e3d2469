#pragma once
// The save of a page whose code page lacks characters it holds: the user chooses how they are
// written; and of a page whose declaration the user made name a charset the program writes no
// page in: the user agrees to its own code page, declared, or goes back.
class TMyEdit;

// True when the page may be written: it needs no choice, or the user chose character references
// (an HTML page) or the page in UTF-8 (its charset declaration then says so), or its own code page
// declared. False when the user goes back to the editor: nothing is written.
bool ChooseEncodingForSave(TMyEdit& page);

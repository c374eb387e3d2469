#pragma once
// Typing in a page by the user's editor options; a key the page is not to handle becomes 0.
class TMyEdit;

void PageKeyDown(TMyEdit* editor, int& key);
void PageKeyPress(TMyEdit* editor, char& key);

#pragma once
// What the searches take for a word's part and for white space, for the characters of every
// script.

// A letter, a digit or a combining mark (so that "é" written as "e" and U+0301 is one word).
bool IsWordLetter(char32_t c);
// White space (the ASCII ones and the others, such as the no-break space).
bool IsWhiteSpace(char32_t c);

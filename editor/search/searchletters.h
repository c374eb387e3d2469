#pragma once
// Letters as the searches see them, for the characters of every script: a word's parts, white
// space, and the two forms of a letter that a caseless search takes for one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A letter, a digit, "_" or a combining mark (so that "é" written as "e" and U+0301 is one word).
bool IsWordLetter(char32_t c);
// White space (the ASCII ones and the others, such as the no-break space).
bool IsWhiteSpace(char32_t c);

// The other case of a letter that folds alike ("Ж" for "ж", "Σ" for "σ" and for "ς"); the
// character itself when it has none ("✓").
char32_t CaseSwapped(char32_t c);
// Every character that folds as c does (c among them), in UTF-8: "σ", "ς" and "Σ" for any of
// them, where two forms of a letter differ in more than its case.
std::vector<std::string> CaseForms(char32_t c);
// True when a letter has more forms of its UTF-8 length than its two cases (Greek sigma).
bool HasMoreCaseForms(char32_t c);
// Each character of a text through swap, where the UTF-8 of the result is as long; else the
// character itself (a letter whose other case is longer or shorter, such as the Kelvin sign,
// matches itself only). A byte that is no UTF-8 stays as it is.
std::string OtherCaseForm(std::string_view text, char32_t (*swap)(char32_t));
// Caseless comparison by full case folding: a character may fold to several ("ß" to "ss"), and
// characters of different UTF-8 lengths fold alike (the Kelvin sign and "k", "ſ" and "s"). A
// byte that is no UTF-8 folds to a code of its own, which no character has.
std::u32string FoldedText(std::string_view text);
// The number of bytes at the start of `in` whose characters fold to exactly `folded`; npos when
// no run of whole characters does.
std::size_t FoldedMatchLength(std::string_view in, std::u32string_view folded);
// The first bytes of every character whose folding begins with the folded code c.
std::string FoldStartBytes(char32_t c);
// For each byte of the text: whether its character may be met by a caseless search as other than
// itself in one of its cases of the same UTF-8 length (Greek sigma, the Kelvin sign for "k", "ß"
// for "ss", "ﬆ" for "st"); a search by fixed byte patterns cannot find such a character there.
std::vector<bool> FoldsUnevenly(std::string_view text);
// The len bytes at `in` are the text, each character as in `text`, as in `other` (its
// OtherCaseForm, whose characters are as long) or folding as the text's character does.
bool SameInEitherCase(const char* in, const char* text, const char* other, std::size_t len);

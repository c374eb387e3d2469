#pragma once
// Russian words after a number agree with it: "1 ошибка", "2 ошибки", "5 ошибок", "21 файл".
// Texts are Windows-1251.
#include <string>

// The form for the count: one (1, 21, 101, ...), few (2-4, 22-24, ...) or many (0, 5-20, 11-14,
// 25-30, ...). Negative counts take the form of their magnitude.
const std::string& PluralForm(long long count, const std::string& one, const std::string& few,
                              const std::string& many);

// The word "байт" in the form for the count: "118 байт", "2 байта".
const std::string& BytesWord(long long count);
// "3600 байт (3,52 КБ)": the count, the word and the short size text.
std::string BytesText(long long count);

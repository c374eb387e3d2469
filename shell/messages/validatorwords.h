#pragma once
// The validator's (tidy's) messages in Russian: tidy has no Russian catalogue, so its English
// messages are matched against a table of its forms, the parts it quotes (element and attribute
// names, values) carried over as they are.
#include <string>
#include <string_view>

// "Warning: <img> lacks \"alt\" attribute" -> "Замечание: <img>: нет атрибута \"alt\""; a message
// of a form the table does not know stays as tidy wrote it.
std::string ValidatorMessageInRussian(std::string_view message);

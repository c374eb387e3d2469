#pragma once
// What a script may do without asking: the one judge of every command word and $-variable of the
// script language. The user's own console does all of it. A script from anywhere else (a
// template's, a project's, a tag package's, or one loaded from there into the console) does
// without asking only what stays in the page it works on; for anything beyond it (the clipboard,
// other pages, saving, printing, closing, files) it asks first, naming the deed, with "Нет" the
// default.
#include <string>
#include <string_view>

// The deed a command or $-variable does beyond the script's page, as the question names it ("" when
// it stays in its page). value is the command's value (a file name); pageFile the page's file.
// A word the judge does not know reaches beyond the page.
std::string ScriptDeedBeyondPage(std::string_view word, const std::string& value,
                                 const std::string& pageFile);

// The question for the deed (Windows-1251).
std::string ScriptDeedQuestion(const std::string& deed);

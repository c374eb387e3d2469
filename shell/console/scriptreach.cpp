/*
 * Decides whether a command word or $-variable needs the user's consent and words the question.
 * ScriptDeedBeyondPage goes from the particular to the general: the file words, the list of words
 * that stay in the page, the words with a phrase of their own, and last a phrase for whatever is
 * left. An empty result means no question. Any other text does double duty: ScriptDeedQuestion
 * builds the sentence from it, and TConsoleRun stores the user's answer under it, so deeds with
 * equal text share one answer.
 */
#include "shell/console/scriptreach.h"

#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace {

// The words that stay in the page: prefixes, caret moves, the page's own text and selection, its
// search, the tag it makes and the authoring dialogs the user fills in, and the $-variables that
// read nothing beyond it (numbers, dates, paths, the user's signature).
constexpr std::string_view kInThePage[] = {"print",
                                           "cls",
                                           "editor",
                                           "application",
                                           "movecaretx",
                                           "movecarety",
                                           "findtext",
                                           "randomize",
                                           "maketag",
                                           "masters",
                                           "links",
                                           "seltext",
                                           "all",
                                           "deselect",
                                           "delete",
                                           "changecase",
                                           "cpconvwink8r",
                                           "cpconvwink8u",
                                           "cpconvwin866",
                                           "cpconvwinmac",
                                           "cpconvwiniso",
                                           "cpconvk8rwin",
                                           "cpconvk8uwin",
                                           "cpconv866win",
                                           "cpconvmacwin",
                                           "cpconvisowin",
                                           "rustolat",
                                           "lattorus",
                                           "tolower",
                                           "toupper",
                                           "capitalize",
                                           "scapitalize",
                                           "tolowerhtml",
                                           "toupperhtml",
                                           "symboltohtml",
                                           "htmltosymbol",
                                           "striphtml",
                                           "unspace",
                                           "unlines",
                                           "$random",
                                           "$random1",
                                           "$random2",
                                           "$random3",
                                           "$random4",
                                           "$random5",
                                           "$random6",
                                           "$seltext",
                                           "$currentfilename",
                                           "$newstr",
                                           "$tab",
                                           "$dq",
                                           "$today",
                                           "$username",
                                           "$usermail",
                                           "$userurl",
                                           "$nowtime",
                                           "$templatesdir",
                                           "$currentfilepath",
                                           "$currentprojpath",
                                           "$currentrootpath",
                                           "$webdatetime"};

std::string Named(const std::string& fileName) { return files::ShownPathText(fileName); }

}  // namespace

std::string ScriptDeedBeyondPage(std::string_view written, const std::string& value,
                                 const std::string& pageFile) {
  // Folded before any comparison, so "SaveAll" and "saveall" give the same deed and share its
  // answer.
  const std::string word = wintext::AsciiLowerCase(written);
  // An empty value does not count as the page's own file here; savefile tests for it separately,
  // since without a name it saves the page.
  const bool ownPage = !value.empty() && files::SameFileName(value, pageFile);
  if (word == "include") return ownPage ? "" : "читает файл:\n"_w + Named(value);
  // Opening brings a question even for the page's own file, unlike include.
  if (word == "openfile") return "открывает файл:\n"_w + Named(value);
  // Saving brings a question in either case, and only the wording differs. For the page a.htm, an
  // empty value and "a.htm" name the page, while "b.htm" names the file to be written.
  // TConsoleRun::SaveFile splits the cases by the same test; the two have to stay in step, or the
  // question would name another deed than the one done.
  if (word == "savefile")
    return value.empty() || ownPage ? "сохраняет страницу:\n"_w + Named(pageFile)
                                    : "записывает файл:\n"_w + Named(value);
  // Whole words are compared, so "$random1" needs its own entry beside "$random". The value is not
  // looked at: "seltext" and "masters" pass whatever their argument.
  for (std::string_view free : kInThePage)
    if (word == free) return "";
  if (word == "$clipboard") return "читает буфер обмена"_w;
  if (word == "saveall") return "сохраняет все открытые страницы"_w;
  if (word == "closefile") return "закрывает страницу, сохраняя её изменения"_w;
  if (word == "closeall") return "закрывает все открытые страницы"_w;
  if (word == "printfile") return "печатает страницу"_w;
  if (word == "exit") return "закрывает программу"_w;
  // A word new to the language ends up here and is asked about until it gets a place in the list
  // or a phrase above: "foo" gives "выполняет команду foo".
  return "выполняет команду "_w + word;
}

std::string ScriptDeedQuestion(const std::string& deed) {
  // The deed continues the sentence, so each phrase has to start with a verb in this form:
  // "закрывает программу" gives "Сценарий шаблона или палитры закрывает программу", with
  // "Разрешить?" on the next line.
  return "Сценарий шаблона или палитры "_w + deed + "\nРазрешить?"_w;
}

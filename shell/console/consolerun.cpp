/*
 * Carries out a script line by line on one page, asking the user first when the script is not
 * their own. RunConsoleLines takes the active page, builds one TConsoleRun and feeds it the lines
 * that are not blank until one of them ends the run. RunLine gets the command word and its value
 * from the parser, and Act does the deed through the page, the shell or a window hook. The parser,
 * the answers given and a refusal live in that one object, so they last for the whole run and no
 * longer.
 */
#include "shell/console/consolerun.h"

#include <QPointer>
#include <cctype>
#include <map>

#include "editor/buffer/linechars.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/script/scriptparser.h"
#include "project/text/pageencoding.h"
#include "shell/console/scriptreach.h"
#include "shell/messages.h"
#include "shell/pages/diskchange.h"
#include "shellapi/shellservices.h"

namespace {

int DigitOrZero(char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0; }

// The whole text has to be a number: "-3" gives -3, while "3px", an empty text and a value too
// large for int all give 0.
int IntegerOrZero(const std::string& text) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// Keeps the trailing backslash: "c:\www\a.htm" gives "c:\www\". A name without a backslash gives
// an empty folder.
std::string FolderOf(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of('\\');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// Must not be copied, since MayTake holds this and a copy would report its refusals to the first
// object. The hooks are held by reference and have to outlive the run.
class TConsoleRun {
 public:
  TConsoleRun(IShellServices& shell, const TConsoleHooks& hooks, TMyEdit* page,
              TScriptOrigin origin)
      : FShell(shell), FHooks(hooks), FPage(page), FOrigin(origin) {
    FParser.OnMessage = [](const std::string& text) { desktop::ShowMessage(text); };
    // Judges a variable by its name alone. After the first refusal further names are turned down
    // without a question, and RunLine then ends the run.
    FParser.MayTake = [this](const std::string& name) {
      if (!FRefused && Allowed(name, "")) return true;
      FRefused = true;
      return false;
    };
    FParser.CurrentFileName = page->FileName();
    FParser.CurrentFilePath = FolderOf(page->FileName());
    if (hooks.ProjectPath) FParser.CurrentProjPath = hooks.ProjectPath();
    if (hooks.RootPath) FParser.CurrentRootPath = hooks.RootPath();
  }

  // False when the run ends here.
  bool RunLine(const std::string& line) {
    TScriptValue result;
    FParser.Evaluate(line, result);
    const std::string command = FParser.GetCommand();
    static const char* const kValued[] = {"print",    "include",  "movecaretx", "movecarety",
                                          "findtext", "savefile", "openfile",   "maketag"};
    std::string value;
    for (const char* word : kValued)
      if (command == word) {
        // The words in kValued are evaluated a second time for their value. For other words value
        // stays empty, and Act takes an argument from the parser where it needs one.
        FParser.Evaluate(line, result);
        value = result.ToText();
      }
    // Comes before Act, so the command of a line whose variable was refused is not carried out,
    // even if the command itself needs no question.
    if (FRefused) return false;
    if (command.empty()) return true;
    // FPage turns null once the page object is destroyed, as closing it can do. The run then ends,
    // because the next line would have no page to work on.
    return Act(command, value) && FPage;
  }

 private:
  // False ends the run. A word without a branch below falls through to true, so the run goes on
  // past it.
  bool Act(const std::string& command, const std::string& value) {
    // The file commands judge their file once they know it is one.
    const bool onFile = command == "include" || command == "openfile" || command == "savefile";
    if (!onFile && !Allowed(command, value)) return false;
    if (command == "cls")
      Clear();
    else if (command == "print")
      FPage->EnterText(value);
    else if (command == "include")
      return Include(value);
    else if (command == "exit")
      return Call(FHooks.Exit), false;
    else if (command == "saveall")
      Call(FHooks.SaveAll);
    else if (command == "closefile")
      FShell.ClosePage(FPage, false, false);
    else if (command == "closeall")
      Call(FHooks.CloseAll);
    else if (command == "printfile")
      Call(FHooks.PrintFile);
    else if (command == "movecaretx")  // by characters, whatever their bytes
      FPage->SetCaretX(MoveCharIndex(FPage->Lines().Get(FPage->CaretY() - 1), FPage->CaretX(),
                                     IntegerOrZero(value)));
    else if (command == "movecarety")
      FPage->SetCaretY(FPage->CaretY() + IntegerOrZero(value));
    else if (command == "findtext") {
      if (FHooks.FindText) FHooks.FindText(value);
    } else if (command == "savefile")
      return SaveFile(value);
    else if (command == "openfile")
      return OpenFile(value);
    else if (command == "seltext")
      SelText(FParser.GetCommandArg());
    else if (command == "masters")
      Masters(FParser.GetCommandArg());
    else if (command == "maketag")
      MakeTagHere(value);
    return true;
  }

  static void Call(const std::function<void()>& hook) {
    if (hook) hook();
  }

  // One undo step, and the page counts as changed.
  void Clear() {
    FPage->SelectAll();
    FPage->SetSelText({});
  }

  // False when the user refused the script the file: the run ends there.
  bool Include(const std::string& fileName) {
    // A missing file is passed over without a question and the run goes on. An unreadable one is
    // passed over too, but after the question.
    if (!FileExists(fileName)) return true;
    if (!Allowed("include", fileName)) return false;
    std::string bytes;
    if (ReadFileBytes(fileName, bytes)) FPage->EnterText(TextOfAnyFile(bytes));
    return true;
  }

  // The user's own console does anything. Any other script may come from anyone: it asks before
  // each deed beyond its page (see ScriptDeedBeyondPage), naming it, and Enter answers "Нет";
  // one answer holds for the same deed through the run. Neither the page's folder nor the
  // project's counts as the page: either may be the home folder, or a stranger's project may
  // name any folder.
  bool Allowed(const std::string& word, const std::string& value) {
    if (FOrigin == TScriptOrigin::Console) return true;
    const std::string deed = ScriptDeedBeyondPage(word, value, FPage->FileName());
    if (deed.empty()) return true;
    // The key is the deed's full text, file name included: a yes to including a.txt covers a
    // second include of a.txt, while b.txt brings a new question.
    if (const auto answered = FAnswers.find(deed); answered != FAnswers.end())
      return answered->second;
    // Any result but mrYes counts as a refusal and is stored as one.
    return FAnswers[deed] = desktop::MessageDlg(ScriptDeedQuestion(deed), desktop::Icon::Warning,
                                                desktop::mbYes | desktop::mbNo |
                                                    desktop::mbDefaultNo) == desktop::mrYes;
  }

  // Only the page's own file, however spelled, counts as saving the page; another name gets a
  // copy of its text.
  bool SaveFile(const std::string& fileName) {
    // The forbidden names are tested first, so they bring no question, and they end the run for
    // the user's own console too.
    if (ForbiddenScriptFile(fileName) || !Allowed("savefile", fileName)) return false;
    // An empty name means the page itself. ScriptDeedBeyondPage makes the same distinction, so the
    // question shown matches what is done here.
    if (fileName.empty() || files::SameFileName(fileName, FPage->FileName())) {
      FShell.SaveEditor(FPage, false);  // which says why it failed
      return true;
    }
    // The copy is written as a save writes the page: its line ends and encoding kept.
    if (WritePageCopy(FPage->Document(), fileName, true) == TCopyWrite::Failed)
      desktop::ShowMessage(SaveErrorText(fileName, files::LastWriteFailure()));
    // A failed copy has been shown to the user but does not end the run.
    return true;
  }

  bool OpenFile(const std::string& fileName) {
    // Here a missing file ends the run, unlike in Include. After a successful opening the later
    // lines still work on the page the run began with, as FPage is not changed.
    if (!FileExists(fileName) || ForbiddenScriptFile(fileName) || !Allowed("openfile", fileName))
      return false;
    FShell.OpenDocument(fileName);
    return true;
  }

  void SelText(const std::string& word) {
    if (word == "all") {
      FPage->SelectAll();
    } else if (word == "deselect") {
      // Both ends of the block go to its start, which drops the selection and leaves the text
      // alone.
      const TBufferCoord start = FPage->GetSelectionStartPoint();
      FPage->SetBlockBegin(start);
      FPage->SetBlockEnd(start);
    } else if (word == "delete") {
      FPage->SetSelText("");
    } else if (FHooks.SelText) {
      FHooks.SelText(word);
    }
  }

  void Masters(const std::string& word) {
    if (word == "fontcolor" || word == "color") {
      FShell.InsertColor(word == "fontcolor" ? "FONT" : "");
      return;
    }
    std::string launcher;
    TLaunchPlace place;
    if (!MasterOfWord(word, launcher, place.Text)) return;
    // A word with a tag of its own hands that over, as "h2" does with "H2"; one without, such as
    // "links", hands over the page's selection instead.
    if (place.Text.empty()) place.Text = FPage->GetSelText();
    RunLauncher(launcher, place);
  }

  void MakeTagHere(const std::string& openTag) {
    const TMadeTag tag = MakeTag(openTag, FParser.GetTagParams());
    FShell.InsertTagPair(openTag, tag.CloseTag, tag.Mode, tag.CaretBack, true);
  }

  IShellServices& FShell;
  const TConsoleHooks& FHooks;
  QPointer<TMyEdit> FPage;
  const TScriptOrigin FOrigin;
  std::map<std::string, bool> FAnswers;  // each deed asked and its answer
  bool FRefused = false;                 // a $-variable refused: the run ends
  parser FParser;
};

}  // namespace

// The word has to match exactly, in lower case as listed. launcher and tag are written only on a
// match, so an unknown word leaves them as they were.
bool MasterOfWord(const std::string& word, std::string& launcher, std::string& tag) {
  static const std::map<std::string, std::pair<const char*, const char*>> kMasters = {
      {"links", {"LinkDialog", ""}},        {"css", {"StyleBuilder", ""}},
      {"image", {"PictureDialog", ""}},     {"javascript", {"JavaScriptBuilder", ""}},
      {"div", {"BlockDialog", "DIV"}},      {"paragraf", {"BlockDialog", "P"}},
      {"list", {"ListDialog", ""}},         {"h0", {"BlockDialog", "H"}},
      {"h1", {"BlockDialog", "H1"}},        {"h2", {"BlockDialog", "H2"}},
      {"h3", {"BlockDialog", "H3"}},        {"h4", {"BlockDialog", "H4"}},
      {"h5", {"BlockDialog", "H5"}},        {"h6", {"BlockDialog", "H6"}},
      {"font", {"FontDialog", ""}},         {"object", {"ObjectDialog", "OBJECT"}},
      {"embed", {"ObjectDialog", "EMBED"}}, {"applet", {"ObjectDialog", "APPLET"}},
      {"table", {"TableWizard", ""}}};
  auto it = kMasters.find(word);
  if (it == kMasters.end()) return false;
  launcher = it->second.first;
  tag = it->second.second;
  return true;
}

// The parameters "1,2" give Mode 1 and CaretBack 2. Without a comma the one digit serves as both,
// so "3" gives 3 and 3. Only the first character of each part is read: "12,3" gives 1 and 3.
TMadeTag MakeTag(const std::string& openTag, const std::string& params) {
  TMadeTag made;
  made.Mode = params.empty() ? 0 : DigitOrZero(params[0]);
  const std::size_t comma = params.find(',');
  const std::string rest = comma == std::string::npos ? params : params.substr(comma + 1);
  made.CaretBack = rest.empty() ? 0 : DigitOrZero(rest[0]);
  const std::size_t blank = openTag.find(' ');
  std::string name = blank == std::string::npos ? std::string() : openTag.substr(1, blank - 1);
  // Without a blank, or with the blank beyond the tag's end, the name stops at '>' instead.
  // "<B>big text" first yields "B>big", which holds a '>' and is cut again to "B", so the closing
  // tag is "</B>".
  if (blank == std::string::npos || name.find('>') != std::string::npos) {
    const std::size_t close = openTag.find('>');
    // With no '>' at all npos serves as the length and takes the rest, so "<B" still gives "B".
    name = openTag.size() > 1 ? openTag.substr(1, close == std::string::npos ? close : close - 1)
                              : std::string();
  }
  made.CloseTag = "</" + name + (openTag.find("<?") != std::string::npos ? "?>" : ">");
  // A comment has no name to repeat, so the closing tag built above is replaced whole.
  if (openTag.rfind("<!--", 0) == 0) made.CloseTag = "-->";
  return made;
}

bool ForbiddenScriptFile(const std::string& fileName) {
  // The parts are looked for anywhere in the lower-cased path, not just at its end: "RUN.EXE" and
  // "run.exe.txt" both match, and so does a folder name holding one.
  const std::string lower = wintext::LowerCase(fileName);
  for (const char* part : {".exe", ".com", ".vxd", ".bat", ".dll", ".sys"})
    if (lower.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> ScriptLines(const std::string& text) {
  // Starting with one line makes an empty text give one empty line, and a final LF adds another;
  // RunConsoleLines skips both.
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  return lines;
}

void RunConsoleLines(IShellServices& shell, const TConsoleHooks& hooks,
                     const std::vector<std::string>& lines, TScriptOrigin origin) {
  TMyEdit* page = shell.ActiveEditor();
  if (!page) return;
  TConsoleRun run(shell, hooks, page, origin);
  for (const std::string& line : lines) {
    // Only spaces are cut from the front; a leading tab goes on to the parser.
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (!run.RunLine(line.substr(start))) return;
  }
}

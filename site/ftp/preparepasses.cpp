/*
 * Rewrites a page before publishing in three separate passes: running its server-script blocks,
 * squeezing white space, and naming the charset in a meta tag. Expansion decodes the file, has
 * THTMLParser find the blocks, runs them through one script parser and puts their output between
 * the stretches of page text. File and session reads go through TScriptReads, which records the
 * refused ones, so a first run without permission shows what to ask about, and a second run
 * follows only if the user agrees. The other two passes search an ASCII-lower-cased copy whose
 * offsets also fit the original.
 */
#include "site/ftp/preparepasses.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/plantedfile.h"
#include "platform/text/wintext.h"
#include "project/html/htmlparser.h"
#include "project/messagelist.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/script/scriptparser.h"
#include "project/script/scriptwords.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"

namespace {

// CR LF, a lone CR and a lone LF each end one line. Empty lines inside are kept, but a final line
// end adds none: "a\r\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The line end a page uses: LF for a page with LF line ends only, else CR LF.
std::string LineEndOf(const std::string& text) {
  return text.find('\n') != std::string::npos && text.find("\r\n") == std::string::npos ? "\n"
                                                                                        : "\r\n";
}

// Gives the last line an end too, even if the file had none: "a\nb" with CR LF becomes
// "a\r\nb\r\n".
std::string LinesWithEnd(const std::string& bytes, const std::string& lineEnd) {
  std::string out;
  for (const std::string& line : SplitLines(TextOfAnyFile(bytes))) out += line + lineEnd;
  return out;
}

// An included file's name: a relative one is in the page's folder.
std::string IncludedFile(std::string name, const std::string& pageFolder) {
  for (char& c : name)
    if (c == '/') c = '\\';
  // Slashes are already turned, so a name such as "/inc/a.htm" is caught here as rooted and stays
  // as it is. Other names are appended to pageFolder, which must therefore end in a separator.
  if (name.empty() || !ExtractFileDrive(name).empty() || name.front() == '\\') return name;
  return ExpandFileName(pageFolder + name);
}

// What a page's server script may read: files beneath the project's roots (without a project,
// beneath the page's own folder), opened there by descriptor; another file or a value from the
// user's session only when allowed, else it is noted in Outside and gives nothing.
class TScriptReads {
 public:
  TScriptReads(const std::string& pageName, bool allowOutside) : allow_(allowOutside) {
    std::vector<std::string> folders;
    if (const TProject* project = Program().CurrentProject)
      for (int i = 0; i < project->NumRoots(); ++i)
        folders.push_back(project->GetRoot(i)->FullFolder);
    if (folders.empty()) folders.push_back(ExtractFilePath(pageName));
    for (const std::string& folder : folders) {
      TOpenedFile opened;
      std::string why;
      // A root that cannot be opened is dropped without a message; files beneath it then count as
      // outside.
      if (files::OpenFolder(folder, opened, why)) roots_.push_back(std::move(opened));
    }
  }

  // The bytes of the included file; "" for one that is missing (noted in Missing) or outside and
  // not allowed (noted in Outside).
  std::string Include(const std::string& name) {
    std::string bytes;
    // The first root that yields the file wins, and no permission is needed for it.
    for (const TOpenedFile& root : roots_) {
      TOpenedFile file;
      std::string why;
      if (files::OpenBeneath(root, name, file, why) && files::ReadOpened(file, bytes)) return bytes;
    }
    // Existence is tested before permission, so the user is not asked about a file that is not
    // there.
    if (!FileExists(name))
      missing_.push_back(name);
    else if (!allow_)
      Note("файл "_w + files::ShownPathText(name));
    else if (!ReadFileBytes(name, bytes))
      missing_.push_back(name);
    return bytes;
  }

  bool MayRead(const std::string& dollar) {
    if (!allow_) Note(ValueText(dollar));
    return allow_;
  }

  const std::vector<std::string>& Outside() const { return outside_; }
  const std::vector<std::string>& Missing() const { return missing_; }

 private:
  static std::string ValueText(const std::string& dollar) {
    if (dollar == "$clipboard") return "буфер обмена ($clipboard)"_w;
    if (dollar == "$seltext") return "выделенный текст ($seltext)"_w;
    return "ваши данные пользователя ("_w + dollar + ")";
  }
  void Note(const std::string& what) {
    // Each thing is noted once, however often the page's scripts ask for it, which keeps the
    // question and the messages short.
    if (std::find(outside_.begin(), outside_.end(), what) == outside_.end())
      outside_.push_back(what);
  }

  bool allow_;
  std::vector<TOpenedFile> roots_;
  std::vector<std::string> outside_, missing_;
};

// The output of one server-script block.
std::string BlockOutput(parser& script, TScriptReads& reads, const std::string& body,
                        const std::string& lineEnd) {
  std::string output;
  for (std::string line : SplitLines(body)) {
    // For a line of blanks the search gives npos, so erase empties the line and the next test
    // skips it.
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.empty()) continue;
    TScriptValue value;
    // This call comes before GetCommand, which then tells the line's command; the value used below
    // comes from the second Evaluate.
    script.Evaluate(line, value);
    // Cleared at each non-empty line, so a "print" followed by a line that is neither "print" nor
    // "include" leaves the block with no output.
    output.clear();
    const std::string command = script.GetCommand();
    if (command == "include") {
      script.Evaluate(line, value);
      output = LinesWithEnd(reads.Include(IncludedFile(value.ToText(), script.CurrentFilePath)),
                            lineEnd);
    } else if (command == "print") {
      script.Evaluate(line, value);
      output = value.ToText();
    }
  }
  return output;
}

// Where an element's start tag "<name" begins at or after from in the lower-cased text.
size_t FindStartTag(const std::string& lower, const std::string& name, size_t from) {
  const std::string open = "<" + name;
  for (size_t at = lower.find(open, from); at != std::string::npos; at = lower.find(open, at + 1)) {
    size_t next = at + open.size();
    // The name must end here, so "<pre" does not match "<prefix>". The cast keeps bytes of 0x80
    // and above from counting as negative, and so as blanks, where char is signed.
    if (next == lower.size() || lower[next] == '>' || lower[next] == '/' ||
        static_cast<unsigned char>(lower[next]) <= ' ')
      return at;
  }
  return std::string::npos;
}

std::string CompactStretch(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the CR makes a CR LF pair one space instead of two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return CollapseSpaces(out);
}

}  // namespace

namespace {

// The page's text with every server-script block replaced by its output.
std::string ExpandedText(const std::string& text, const std::string& SourceName,
                         const std::string& projPath, const std::string& rootPath,
                         TScriptReads& reads) {
  // One parser serves the whole page, so whatever state a block leaves in it is there for the
  // blocks after it.
  parser script;
  script.CurrentFileName = SourceName;
  script.CurrentFilePath = ExtractFilePath(SourceName);
  script.CurrentProjPath = projPath;
  script.CurrentRootPath = rootPath;
  // Names that do not read the user's session pass at once; the others are put to reads, which
  // notes them when it refuses.
  script.MayTake = [&reads](const std::string& name) {
    return !ScriptDollarReadsSession(name) || reads.MayRead(name);
  };
  THTMLParser page;
  page.SetBuffer(text);
  page.Parse();
  const std::string lineEnd = LineEndOf(text);
  std::string out;
  // The place in text up to which everything has been copied or replaced. The blocks must come in
  // rising order of Offset, or start - copied would wrap around.
  size_t copied = 0;
  for (const THTMLItem& item : page.Items()) {
    if (item.Kind != THTMLItemKind::ServerScript) continue;
    const size_t start = size_t(item.Offset);
    out.append(text, copied, start - copied);
    out += BlockOutput(script, reads, item.GetScript(), lineEnd);
    // Length leaves out the four delimiter characters. For "<%print 1%>" at offset 10 it is 7, so
    // copying resumes at 10 + 7 + 4 = 21.
    copied = start + size_t(item.Length) + 4;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// Whether the user lets their own page read what lies outside the site: asked once, naming it;
// Enter says no.
bool MayReadOutside(const std::string& page, const std::vector<std::string>& outside) {
  std::string list;
  for (const std::string& what : outside) list += "\n  " + what;
  return desktop::MessageDlg(
             "Сценарий страницы "_w + files::ShownPathText(page) +
                 " читает то, что лежит вне сайта:"_w + list + "\nПрочитать это для страницы?"_w,
             desktop::Icon::Warning,
             desktop::mbYes | desktop::mbNo | desktop::mbDefaultNo) == desktop::mrYes;
}

}  // namespace

bool ExpandServerIncludes(const std::string& FileName, const std::string& SourceName, int RootIndex,
                          int UnitIndex, unsigned PageOwner) {
  std::string projPath, rootPath;
  if (const TProject* project = Program().CurrentProject;
      project && RootIndex >= 0 && UnitIndex >= 0) {
    projPath = project->GetRootDir();
    if (const TUnit* unit = project->GetUnit(RootIndex, UnitIndex)) {
      project->GetRootPath(RootIndex, rootPath);
      if (!unit->UnitType.IsText()) return false;
    }
  }
  std::string bytes;
  if (!ReadFileBytes(FileName, bytes)) return false;
  // The included files and the scripts give text: the page with them goes back in its own
  // encoding (in a Windows-1251 page, a character the code page lacks as a reference).
  const std::string text = TextOfFileBytes(bytes);
  // Two readers with separate notes: the first refuses outside reads and records them, the second
  // is used only after consent.
  TScriptReads reads(SourceName, false), allowed(SourceName, true);
  std::string out = ExpandedText(text, SourceName, projPath, rootPath, reads);
  const TScriptReads* done = &reads;
  if (!reads.Outside().empty()) {
    // PageOwner is passed in rather than taken from FileName, which may be a temporary copy with
    // another owner than the page.
    const bool own = PageOwner == files::UserUid();
    if (own && MayReadOutside(SourceName, reads.Outside())) {
      // The page is expanded again from the original text, because the first output lacks what was
      // refused. From here the second reader's list of missing files is the one that counts.
      out = ExpandedText(text, SourceName, projPath, rootPath, allowed);
      done = &allowed;
    } else {
      for (const std::string& what : reads.Outside())
        AddMessage("Сценарий страницы "_w + files::ShownPathText(SourceName) + " не прочитал "_w +
                   what +
                   (own ? ": вы не разрешили"_w
                        : ": страница принадлежит пользователю "_w + files::LoginOf(PageOwner)));
    }
  }
  for (const std::string& name : done->Missing())
    AddMessage("Включаемый файл не найден: "_w + files::ShownPathText(name) + " (" +
               files::ShownPathText(SourceName) + ")");
  // An unchanged page is not written, so its bytes stay exactly as they were.
  if (out == text) return false;
  std::string written;
  // If the text cannot be put back into the page's encoding, the write is not attempted and the
  // file keeps its old content.
  return PageBytesLike(bytes, out, written) && WriteFileBytes(FileName, written);
}

std::string CompactHTML(const std::string& text) {
  static const std::array<std::string, 4> kKept = {"pre", "script", "style", "textarea"};
  const std::string lower = wintext::AsciiLowerCase(text);
  std::array<size_t, 4> next{};  // the next start tag of each element (npos: none left)
  for (size_t k = 0; k < kKept.size(); ++k) next[k] = FindStartTag(lower, kKept[k], 0);
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t k = 0;
    for (size_t j = 0; j < kKept.size(); ++j) {
      // An element is searched for again only when its known tag lies behind pos. One with none
      // left holds npos, which is never below pos, so it is not searched for again.
      if (next[j] < pos) next[j] = FindStartTag(lower, kKept[j], pos);
      if (next[j] < next[k]) k = j;
    }
    const size_t open = next[k];
    if (open == std::string::npos) {
      out += CompactStretch(text.substr(pos));
      return out;
    }
    out += CompactStretch(text.substr(pos, open - pos));
    const size_t close = lower.find("</" + kKept[k], open + 1);
    if (close == std::string::npos) {
      out.append(text, open, std::string::npos);
      return out;
    }
    // In "a\n\nb<pre>x\n</pre> c" the tag opens at 4 and its end tag starts at 11 with '>' at 16,
    // so pos becomes 17 and the element is copied as it stands. An end tag without '>' takes the
    // rest of the text.
    const size_t gt = text.find('>', close);
    pos = gt == std::string::npos ? text.size() : gt + 1;
    out.append(text, open, pos - open);
  }
}

bool CompactHTMLFile(const std::string& FileName) {
  std::string bytes;
  if (!ReadFileBytes(FileName, bytes) || bytes.empty()) return false;
  // Writes, and reports true, even when compacting changed nothing, unlike ExpandServerIncludes.
  return WriteFileBytes(FileName, CompactHTML(bytes));
}

std::string AddCharsetDeclaration(const std::string& text, const std::string& charsetName) {
  static const std::string kXml = "<meta http-equiv=\"content-type\" content=\"text/xml\"";
  static const std::string kHtml = "<meta http-equiv=\"content-type\" content=\"text/html\"";
  // The bytes may be of any code page: only ASCII letters change, and every place stays.
  const std::string lower = wintext::AsciiLowerCase(text);
  size_t insertAt = 0;
  if (size_t html = lower.find("<html>"); html != std::string::npos) {
    size_t head = lower.find("<head>");
    // Both tags are six characters long. In "<html><head>" they start at 0 and 6, so the place is
    // 6 + 6 = 12; a "<head>" before "<html>" is passed over by the max.
    insertAt = (head == std::string::npos ? html : std::max(html, head)) + 6;
  }
  // Tested first: a text/xml declaration anywhere gets the charset, and insertAt plays no part.
  if (lower.find(kXml) != std::string::npos)
    return ReplaceText(
        text, kXml,
        "<meta http-equiv=\"content-type\" content=\"text/xml; charset=" + charsetName + "\"",
        false);
  std::string out = text;
  // Only a declaration starting at or after insertAt is taken; an earlier one is left alone and a
  // new tag is added.
  if (size_t meta = lower.find(kHtml); meta != std::string::npos && insertAt < meta + 1) {
    // kHtml ends with the closing quote, so one character back is inside the value: "text/html"
    // becomes "text/html; Charset=utf-8" for the name utf-8.
    out.insert(meta + kHtml.size() - 1, "; Charset=" + charsetName);
    return out;
  }
  out.insert(insertAt, "<meta http-equiv=\"content-type\" content=\"text/html; Charset=" +
                           charsetName + "\">\n");
  return out;
}

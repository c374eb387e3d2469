#include "site/ftp/uploadcharset.h"

#include "project/model/projectmodel.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "site/ftp/preparepasses.h"

namespace {

bool SingleByteTable(int codePage) {
  return codePage == cpKoi8R || codePage == cpKoi8U || codePage == cpIso || codePage == cpDos ||
         codePage == cpMac;
}

// A name that goes into the declaration's quotes as it is.
bool PlainName(std::string_view name) {
  return !name.empty() && name.size() < 40 &&
         name.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.:") ==
             std::string_view::npos;
}

std::string PageBytes(std::string_view text, int codePage) {
  return codePage == cpUtf8 ? std::string(text) : CodePageBytes(text, codePage);
}

// The text with every declaration naming codePage (name), but one that names a code page the
// program does not know while the page was not converted; one added where it has none and the
// page was converted or add asks for it.
std::string WithDeclaration(const std::string& text, int codePage, bool converted, bool add,
                            const std::string& name) {
  const std::vector<TCharsetDeclaration> found = CharsetDeclarations(text);
  if (found.empty()) return converted || add ? AddCharsetDeclaration(text, name) : text;
  std::string out = text;
  for (auto at = found.rbegin(); at != found.rend(); ++at) {
    const int declared = CodePageOfCharset(std::string_view(text).substr(at->At, at->Length));
    if (declared == codePage || (!converted && declared == 0)) continue;
    out.replace(at->At, at->Length, name);
  }
  return out;
}

}  // namespace

int UploadCodePage(const TDecoration& decoration) {
  if (!decoration.ConvertOnFtp) return 0;
  const int codePage = decoration.CodePage;
  return codePage == cpUtf8 || codePage == cpWin || SingleByteTable(codePage) ? codePage : 0;
}

std::string CharsetNameOf(int codePage, const std::string& preferred) {
  const int named = CodePageOfCharset(preferred);
  if (PlainName(preferred) && (named == codePage || named == 0)) return preferred;
  switch (codePage) {
    case cpUtf8:
      return "utf-8";
    case cpKoi8R:
      return "koi8-r";
    case cpKoi8U:
      return "koi8-u";
    case cpIso:
      return "iso-8859-5";
    case cpDos:
      return "ibm866";
    case cpMac:
      return "x-mac-cyrillic";
    default:
      return "windows-1251";
  }
}

std::string PageForServer(std::string_view bytes, int targetCodePage, bool html,
                          bool addDeclaration, const std::string& charsetName) {
  const int source = FileCodePage(bytes);  // as the editor reads it
  if (source == cpUtf8) {
    // Its bytes go as they are; a declaration naming another code page (beside a byte-order
    // mark, which wins) is made to name them.
    if (!html) return std::string(bytes);
    const size_t mark = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    return std::string(bytes.substr(0, mark)) + WithDeclaration(std::string(bytes.substr(mark)),
                                                                cpUtf8, false, false,
                                                                CharsetNameOf(cpUtf8, charsetName));
  }
  const int target = targetCodePage != 0 ? targetCodePage : source;
  const bool converted = target != source;
  if (!converted && !(html && addDeclaration)) return std::string(bytes);
  std::string text = TextOfCodePage(bytes, source);
  if (html)
    text = WithDeclaration(text, target, converted, addDeclaration,
                           CharsetNameOf(target, charsetName));
  return PageBytes(text, target);
}

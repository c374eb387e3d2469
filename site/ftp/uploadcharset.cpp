#include "site/ftp/uploadcharset.h"

#include "platform/utf8chars.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"
#include "site/ftp/preparepasses.h"

namespace {

bool SingleByteTable(int codePage) {
  return codePage == cpKoi8R || codePage == cpKoi8U || codePage == cpIso || codePage == cpDos ||
         codePage == cpMac;
}

// The code page a charset name stands for: CharsetToCodePage's, and the usual names of CP866
// and Mac Cyrillic.
int CodePageOfName(std::string_view charset) {
  const std::string name = wintext::AsciiLowerCase(charset);
  if (name == "ibm866" || name == "cp866") return cpDos;
  if (name == "x-mac-cyrillic" || name == "mac-cyrillic") return cpMac;
  return CharsetToCodePage(name);
}

// A name that goes into the declaration's quotes as it is.
bool PlainName(std::string_view name) {
  return !name.empty() && name.size() < 40 &&
         name.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.:") ==
             std::string_view::npos;
}

std::string TextOfPage(std::string_view bytes, int codePage) {
  return codePage == cpUtf8 ? std::string(bytes) : TextOfCodePage(bytes, codePage);
}

std::string PageBytes(std::string_view text, int codePage) {
  return codePage == cpUtf8 ? std::string(text) : CodePageBytes(text, codePage);
}

// A code page the program reads and writes pages in.
bool KnownCodePage(int codePage) {
  return codePage == cpUtf8 || codePage == cpWin || SingleByteTable(codePage);
}

// The text with its declaration naming codePage (name): the one it has, unless it names a code
// page the program does not know and the page was not converted, or an added one.
std::string WithDeclaration(const std::string& text, int codePage, bool converted, bool add,
                            const std::string& name) {
  const TCharsetDeclaration found = FindCharsetDeclaration(text);
  if (!found.Found()) return converted || add ? AddCharsetDeclaration(text, name) : text;
  const int declared = CodePageOfName(std::string_view(text).substr(found.At, found.Length));
  if (declared == codePage || (!converted && !KnownCodePage(declared))) return text;
  std::string out = text;
  out.replace(found.At, found.Length, name);
  return out;
}

}  // namespace

int PageCodePage(std::string_view bytes) {
  const int declared = CodePageOfName(DeclaredCharset(bytes));
  if (SingleByteTable(declared)) return declared;
  return HoldsUtf8(bytes) ? cpUtf8 : cpWin;
}

int UploadCodePage(const TDecoration& decoration) {
  if (!decoration.ConvertOnFtp) return 0;
  const int codePage = decoration.CodePage;
  return codePage == cpUtf8 || codePage == cpWin || SingleByteTable(codePage) ? codePage : 0;
}

std::string CharsetNameOf(int codePage, const std::string& preferred) {
  const int named = CodePageOfName(preferred);
  if (PlainName(preferred) && (named == codePage || !KnownCodePage(named))) return preferred;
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
  const int source = PageCodePage(bytes);
  if (source == cpUtf8) return std::string(bytes);
  const int target = targetCodePage != 0 ? targetCodePage : source;
  const bool converted = target != source;
  if (!converted && !(html && addDeclaration)) return std::string(bytes);
  std::string text = TextOfPage(bytes, source);
  if (html)
    text = WithDeclaration(text, target, converted, addDeclaration,
                           CharsetNameOf(target, charsetName));
  return PageBytes(text, target);
}

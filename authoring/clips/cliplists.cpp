/*
 * Supplies two fixed word lists, each built on the first call and then handed out by reference for
 * the rest of the run. The tag list is put together from a paired and a single group and sorted
 * once; the attribute list is a literal already in alphabetical order. The trailing "/" on a tag
 * is the only record that it takes a closing tag, so code that inserts an entry must test for it
 * and strip it.
 */
#include "authoring/clips/cliplists.h"

#include <algorithm>
#include <set>

const std::vector<std::string>& ClipTags() {
  static const std::vector<std::string> tags = [] {
    // Names in this set get no "/" and are therefore inserted without a closing tag; a tag belongs
    // in one of the two groups, not both.
    const std::set<std::string> single = {"BASE", "BASEFONT", "BR",      "COL",  "FRAME", "HR",
                                          "IMG",  "INPUT",    "ISINDEX", "LINK", "META",  "PARAM"};
    std::vector<std::string> list = {
        "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BDO", "BIG", "BLOCKQUOTE",
        "BODY", "BUTTON", "CAPTION", "CENTER", "CITE", "CODE", "COLGROUP", "DD", "DEL", "DFN",
        "DIR", "DIV", "DL", "DT", "EM", "FIELDSET", "FONT", "FORM", "FRAMESET", "H1", "H2", "H3",
        "H4", "H5", "H6", "HEAD", "HTML", "I", "IFRAME", "INS", "KBD", "LABEL", "LEGEND", "LI",
        "MAP", "MENU", "NOFRAMES", "NOSCRIPT", "OBJECT", "OL", "OPTGROUP", "OPTION", "P", "PRE",
        "Q", "S", "SAMP", "SCRIPT", "SELECT", "SMALL", "SPAN", "STRIKE", "STRONG", "STYLE", "SUB",
        "SUP", "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT",
        "U", "UL", "VAR"};
    // The mark goes on before the sort but does not disturb it: "/" sorts below digits and
    // letters, so "B/" still comes ahead of "BASE" and "BDO/".
    for (std::string& tag : list) tag += "/";
    list.insert(list.end(), single.begin(), single.end());
    std::sort(list.begin(), list.end());
    return list;
  }();
  return tags;
}

// The names are in upper case; the clips window lowers them at insertion when the user's syntax
// option asks for it.
const std::vector<std::string>& ClipAttributes() {
  static const std::vector<std::string> attributes = {
      "ABBR", "ACCEPT", "ACCEPT-CHARSET", "ACCESSKEY", "ACTION", "ALIGN", "ALINK", "ALT",
      "ARCHIVE", "AXIS", "BACKGROUND", "BGCOLOR", "BORDER", "CELLPADDING", "CELLSPACING", "CHAR",
      "CHAROFF", "CHARSET", "CHECKED", "CITE", "CLASS", "CLASSID", "CLEAR", "CODE", "CODEBASE",
      "CODETYPE", "COLOR", "COLS", "COLSPAN", "COMPACT", "CONTENT", "COORDS", "DATA", "DATETIME",
      "DECLARE", "DEFER", "DIR", "DISABLED", "ENCTYPE", "FACE", "FOR", "FRAME", "FRAMEBORDER",
      "HEADERS", "HEIGHT", "HREF", "HREFLANG", "HSPACE", "HTTP-EQUIV", "ID", "ISMAP", "LABEL",
      "LANG", "LANGUAGE", "LINK", "LONGDESC", "MARGINHEIGHT", "MARGINWIDTH", "MAXLENGTH", "MEDIA",
      "METHOD", "MULTIPLE", "NAME", "NOHREF", "NORESIZE", "NOSHADE", "NOWRAP", "OBJECT", "ONBLUR",
      "ONCHANGE", "ONCLICK", "ONDBLCLICK", "ONFOCUS", "ONKEYDOWN", "ONKEYPRESS", "ONKEYUP",
      "ONLOAD", "ONMOUSEDOWN", "ONMOUSEMOVE", "ONMOUSEOUT", "ONMOUSEOVER", "ONMOUSEUP", "ONRESET",
      "ONSELECT", "ONSUBMIT", "ONUNLOAD", "PROFILE", "PROMPT", "READONLY", "REL", "REV", "ROWS",
      "ROWSPAN", "RULES", "SCHEME", "SCOPE", "SCROLLING", "SELECTED", "SHAPE", "SIZE", "SPAN",
      "SRC", "STANDBY", "START", "STYLE", "SUMMARY", "TABINDEX", "TARGET", "TEXT", "TITLE", "TYPE",
      "USEMAP", "VALIGN", "VALUE", "VALUETYPE", "VERSION", "VLINK", "VSPACE", "WIDTH"};
  return attributes;
}

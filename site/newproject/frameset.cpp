/*
 * Assembles an HTML frameset page as one string, line by line. BuildFramesetPage writes the head,
 * takes the outer FRAMESET sizes from Sizes, and adds the frames through FrameLine. Layouts 5 and
 * 6 nest a second FRAMESET. The tag case option is applied once, to the finished text.
 */
#include "site/newproject/frameset.h"

#include "project/model/projecthelpers.h"
#include "project/text/textroutines.h"

namespace {

// A value inside an attribute's double quotes.
std::string Attr(const std::string& text) { return ReplaceText(text, "\"", "&quot;", true); }

// Frames are numbered from 1 here but stored from 0. Layout 5 gives only the first column a size:
// with 20%, 30% and 70% the result is COLS="20%,*", and the nested ROWS="30%,70%" come from
// BuildFramesetPage. Layout 7 uses the same two sizes for rows and columns.
std::string Sizes(const TFramesetValues& v) {
  const auto s = [&](int n) { return v.Frames[n - 1].Size; };
  switch (v.Layout) {
    case 1:
    case 6: return " ROWS=\"" + s(1) + "," + s(2) + "\"";
    case 2: return " COLS=\"" + s(1) + "," + s(2) + "\"";
    case 3: return " ROWS=\"" + s(1) + "," + s(2) + "," + s(3) + "\"";
    case 4: return " COLS=\"" + s(1) + "," + s(2) + "," + s(3) + "\"";
    case 5: return " COLS=\"" + s(1) + ",*\"";
    case 7:
      return " ROWS=\"" + s(1) + "," + s(2) + "\" COLS=\"" + s(1) + "," + s(2) + "\"";
    default: return " COLS=\"100%,*\"";
  }
}

std::string FrameLine(const TFrameValues& f, const std::string& indent, bool fixed) {
  return indent + "<FRAME NAME=\"" + Attr(f.Name) + "\" SRC=\"" + Attr(f.File) +
         "\" SCROLLING=\"" + f.Scroll + "\"" + (fixed ? " NORESIZE" : "") + ">";
}

}  // namespace

std::string FramesetDoctype(const std::string& doctypeStr) {
  if (doctypeStr.find("Strict") != std::string::npos)
    return ReplaceText(doctypeStr, "Strict", "Frameset", true);
  if (doctypeStr.find("Transitional") != std::string::npos)
    return ReplaceText(doctypeStr, "Transitional", "Frameset", true);
  return "-//W3C//DTD HTML 4.01 Frameset//EN";
}

std::string PageAuthor(const std::string& firstName, const std::string& lastName,
                       const std::string& alias) {
  return firstName.empty() ? alias : firstName + " " + lastName;
}

std::string BuildFramesetPage(const TFramesetValues& v) {
  const std::string close = v.UseXhtml ? " />" : ">";
  std::string page;
  const auto line = [&](const std::string& text) { page += text + "\r\n"; };
  line("<!DOCTYPE html PUBLIC \"" + FramesetDoctype(v.DoctypeStr) + "\">");
  line("<HTML>");
  line("<HEAD>");
  line(" <TITLE>" + v.Title + "</TITLE>");
  line(" <META NAME=\"Author\" CONTENT=\"" + Attr(v.Author) + "\"" + close);
  if (!v.Keywords.empty())
    line(" <META NAME=\"Keywords\" CONTENT=\"" + Attr(v.Keywords) + "\"" + close);
  if (!v.Description.empty())
    line(" <META NAME=\"Description\" CONTENT=\"" + Attr(v.Description) + "\"" + close);
  line(" <META NAME=\"Generator\" CONTENT=\"Quorvane Loomery 4.3\"" + close);
  line("</HEAD>");
  line("<FRAMESET" + Sizes(v) + ">");
  const auto& f = v.Frames;
  if (v.Layout == 5 || v.Layout == 6) {
    line(FrameLine(f[0], " ", f[0].Fixed));
    line(std::string(" <FRAMESET ") + (v.Layout == 5 ? "ROWS" : "COLS") + "=\"" + f[1].Size +
         "," + f[2].Size + "\">");
    // The nested frames share one border, so NORESIZE on the first holds it for both.
    line(FrameLine(f[1], "  ", f[1].Fixed || f[2].Fixed));
    line(FrameLine(f[2], "  ", false));
    line(" </FRAMESET>");
  } else {
    // The first frame is written without looking at its Shown flag; only the other three depend on
    // it.
    line(FrameLine(f[0], " ", f[0].Fixed));
    for (int i = 1; i < 4; ++i)
      if (f[i].Shown) line(FrameLine(f[i], " ", f[i].Fixed));
  }
  if (v.Hidden)
    line(" <FRAME NAME=\"" + Attr(v.HiddenName) + "\" SRC=\"" + Attr(v.HiddenFile) +
         "\" NORESIZE SCROLLING=\"No\">");
  line("</FRAMESET>");
  line("<NOFRAMES>");
  line(v.NoFrames);
  line("</NOFRAMES>");
  line("</HTML>");
  return ApplyTagCaseOption(page);
}

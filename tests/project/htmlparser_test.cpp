/*
 * Feeds pages to THTMLParser and compares a text rendering of the resulting items, and of the
 * reported errors, with expected text. Each run sets the buffer first and then parses, after which
 * the items can be read from the parser. One rendering shows only names, values and some offsets,
 * enough for the table of small pages. The other prints every span with its position and is
 * compared with recorded files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "project/html/htmlparser.h"

namespace {

// One line per item: T[text]@offset, C[comment], S[script]@offset, G[name attr=value;...].
std::string Describe(const THTMLParser& parser) {
  std::string out;
  for (const THTMLItem& item : parser.Items()) {
    switch (item.Kind) {
      case THTMLItemKind::Tag: {
        const THTMLTag tag = item.Tag();
        out += "G[" + tag.GetName();
        for (const THTMLParam& param : tag.Params)
          out += " " + param.GetName() + "=" + param.GetValue() + ";";
        out += "]";
        break;
      }
      case THTMLItemKind::ServerScript:
        out += "S[" + item.GetScript() + "]@" + std::to_string(item.Offset);
        break;
      case THTMLItemKind::Comment:
        out += "C[" + item.GetText() + "]";
        break;
      case THTMLItemKind::Text:
        out += "T[" + item.GetText() + "]@" + std::to_string(item.Offset);
    }
    out += "\n";
  }
  return out;
}

// The error field holds one message at most, since the test compares the whole list of errors with
// a single entry.
struct ParseCase {
  const char* page;
  const char* items;
  const char* error;  // "message|context", or "" for none
};
// GoogleTest finds this function by argument-dependent lookup and prints the page when a case
// fails, instead of the bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.page; }

class HtmlParserTest : public testing::TestWithParam<ParseCase> {};

TEST_P(HtmlParserTest, SplitsPageIntoItems) {
  const ParseCase& c = GetParam();
  THTMLParser parser;
  std::vector<std::string> errors;
  parser.OnError = [&](const std::string& message, const std::string& context) {
    errors.push_back(message + "|" + context);
  };
  parser.SetBuffer(c.page);
  parser.Parse();
  // The items are checked for failing pages too: what was parsed before the problem must still be
  // there.
  EXPECT_EQ(Describe(parser), c.items);
  if (*c.error)
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  else
    EXPECT_TRUE(errors.empty()) << errors[0];
}

// A text item's offset is the index of the byte before it: in "<script>if" the text starts at 8
// and is listed at 7, and text at the very start gives -1. A server script's offset is the index
// of its own "<". Without a marker such as "<html", the page is one text, as "a<b>c" shows. Words
// without "=" join the next attribute's name, so "nowrap width=5" is one attribute. An unclosed
// tag or comment yields no item, while an unclosed script keeps its opening tag and loses its
// body.
INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlParserTest,
    testing::Values(
        ParseCase{"", "", ""},
        ParseCase{"a<b>c", "T[a<b>c]@-1\n", ""},
        ParseCase{"<script>if (a<b) x();</script>",
                  "G[script]\nT[if (a<b) x();]@7\nG[/script]\n", ""},
        ParseCase{"<HTML><SCRIPT type=x>a<b</Script>tail",
                  "G[HTML]\nG[SCRIPT type=x;]\nT[a<b]@20\nG[/Script]\nT[tail]@32\n", ""},
        ParseCase{"<body><style>p>a{}</style>", "G[body]\nG[style]\nT[p>a{}]@12\nG[/style]\n", ""},
        ParseCase{"<html><a title='a>b' href=x>", "G[html]\nG[a title=a>b; href=x;]\n", ""},
        ParseCase{"<html><a href = 'x'>", "G[html]\nG[a href=x;]\n", ""},
        ParseCase{"<html><a href='C:\\dir\\' title=x>",
                  "G[html]\nG[a href=C:\\dir\\; title=x;]\n", ""},
        ParseCase{"<html><a title=\"say 'hi'\">", "G[html]\nG[a title=say 'hi';]\n", ""},
        ParseCase{"<html><a =x>", "G[html]\nG[a]\n", "key not defined in tag|<a =x>"},
        ParseCase{"<body><%= a %>", "G[body]\nS[= a ]@6\n", ""},
        ParseCase{"<body><%%>x", "G[body]\nS[]@6\nT[x]@9\n", ""},
        ParseCase{"<html><!-- abc", "G[html]\n", "> not found|<!-- abc"},
        ParseCase{"<html><a title=\"x>", "G[html]\n", "> not found|<a title=\"x>"},
        ParseCase{"<html><!-- c -->x", "G[html]\nC[ c ]\nT[x]@15\n", ""},
        ParseCase{"<html><!--->", "G[html]\nC[]\n", ""},
        ParseCase{"<html><!DOCTYPE x>", "G[html]\nG[!DOCTYPE x=;]\n", ""},
        ParseCase{"<html><br   >", "G[html]\nG[br]\n", ""},
        ParseCase{"<html><input checked disabled >", "G[html]\nG[input checked disabled=;]\n", ""},
        ParseCase{"<html><td nowrap width=5>", "G[html]\nG[td nowrap width=5;]\n", ""},
        ParseCase{"<html><a b=>", "G[html]\nG[a b=;]\n", ""},
        ParseCase{"<html><>x", "G[html]\nT[x]@7\n", ""},
        ParseCase{"<html>ab<p>cd", "G[html]\nT[ab]@5\nG[p]\nT[cd]@10\n", ""},
        ParseCase{"x<body>", "T[x]@-1\nG[body]\n", ""},
        ParseCase{"<body><script>x", "G[body]\nG[script]\n", "</script> not match|x"},
        ParseCase{"<body><style>", "G[body]\nG[style]\n", "</style> not match|"},
        // Only a name of its own opens a body.
        ParseCase{"<body><scripts>a<b>", "G[body]\nG[scripts]\nT[a]@14\nG[b]\n", ""},
        ParseCase{"<body><script\"x y\">a<b>", "G[body]\nG[script\"x y\"]\nT[a]@18\nG[b]\n", ""},
        ParseCase{"<body><Style\n>a<b</STYLE>", "G[body]\nG[Style]\nT[a<b]@13\nG[/STYLE]\n", ""}));

// Offset points at the "<%", but Length counts only the text between the delimiters. Here the
// block starts at 8 and the script has 13 bytes, so the two delimiters of two bytes each bring the
// block to 17.
TEST(HtmlParser, ServerScriptOffsetCoversTheWholeBlock) {
  THTMLParser parser;
  parser.SetBuffer("<html>ab<% include \"x\" %>cd");
  parser.Parse();
  const THTMLItem script = parser.Items()[2];
  ASSERT_EQ(script.Kind, THTMLItemKind::ServerScript);
  EXPECT_EQ(parser.Buffer().substr(script.Offset, script.Length + 4), "<% include \"x\" %>");
}

// One blank after the tag name is consumed as the separator, so the second one opens the first
// attribute's raw text. For a quoted value the raw text takes in the closing quote and one byte
// more, which for the last attribute is the tag's ">". The span of the whole tag leaves out both
// angle brackets.
TEST(HtmlParser, AttributeRawTextRunsToTheByteAfterItsValue) {
  THTMLParser parser;
  parser.SetBuffer("<html><a  href=x title='y'>");
  parser.Parse();
  ASSERT_EQ(parser.Items()[1].Kind, THTMLItemKind::Tag);
  const THTMLTag tag = parser.Items()[1].Tag();
  ASSERT_EQ(tag.Params.size(), 2u);
  EXPECT_EQ(tag.Params[0].Raw.GetText(), " href=x ");
  EXPECT_EQ(tag.Params[1].Raw.GetText(), "title='y'>");
  EXPECT_EQ(tag.Whole.GetText(), "a  href=x title='y'");
}

// The first page ends inside an open script. If that state survived SetBuffer, the next page would
// begin as script text and its body tag would not be recognised.
TEST(HtmlParser, ReusedParserDoesNotCarryAScriptBodyIntoTheNextPage) {
  THTMLParser parser;
  parser.SetBuffer("<html><script>");
  parser.Parse();
  parser.SetBuffer("x<body>y");
  parser.Parse();
  EXPECT_EQ(Describe(parser), "T[x]@-1\nG[body]\nT[y]@6\n");
}

// The page has two problems, an attribute without a name and an unclosed comment. With OnError
// unset the parser must not call it, and the items are the same as with a callback.
TEST(HtmlParser, WithoutErrorCallbackProblemsPassSilently) {
  THTMLParser parser;
  parser.SetBuffer("<html><a =x><!-- open");
  parser.Parse();
  EXPECT_EQ(Describe(parser), "G[html]\nG[a]\n");
}

// Every span of every item, with its position in the buffer.
std::string DescribeFully(const THTMLParser& parser) {
  const char* base = parser.Buffer().data();
  auto span = [](const THTMLSpan& s) {
    return std::to_string(s.Offset) + ":" + std::to_string(s.Length) + "[" + s.GetText() + "]";
  };
  // A span holds both a pointer and an offset, and they are printed separately so that a change in
  // either shows. The subtraction is valid only while the spans point into this parser's buffer.
  auto at = [base](const THTMLSpan& s) { return std::to_string(s.Ptr - base); };
  std::string out;
  for (const THTMLItem& item : parser.Items()) {
    if (item.Kind == THTMLItemKind::Tag) {
      const THTMLTag tag = item.Tag();
      out += "G @" + at(tag.Whole) + " " + span(tag.Whole) + " name " + span(tag.Name);
      for (const THTMLParam& p : tag.Params)
        out += " {" + span(p.Raw) + " " + span(p.Name) + " " + span(p.Value) + " @" + at(p.Raw) +
               "," + at(p.Name) + "," + at(p.Value) + "}";
    } else {
      const char* kind = item.Kind == THTMLItemKind::ServerScript ? "S"
                         : item.Kind == THTMLItemKind::Comment    ? "C"
                                                                  : "T";
      // An item that is not a tag is itself usable as a span, so it goes straight to the two
      // helpers.
      out += std::string(kind) + " @" + at(item) + " " + span(item);
    }
    out += "\n";
  }
  return out;
}

std::string ReadFixture(const std::string& name) {
  // Binary mode keeps line ends as they are on disk; translating them would shift the offsets. The
  // fixture path must end in a separator, because the folder name is appended directly.
  std::ifstream in(std::string(BP_PROJECT_FIXTURES) + "html/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The pages' items, recorded when every item was an object of its own holding its spans, stay
// the same to the byte.
TEST(HtmlParser, FixturePagesKeepTheirItems) {
  for (const char* page : {"site_page", "broken_page"}) {
    THTMLParser parser;
    std::string out;
    // Errors are appended while parsing runs and the items only afterwards, so a recorded file
    // lists its errors first.
    parser.OnError = [&out](const std::string& message, const std::string& context) {
      out += "E " + message + "|" + context + "\n";
    };
    parser.SetBuffer(ReadFixture(std::string(page) + ".htm"));
    parser.Parse();
    out += DescribeFully(parser);
    EXPECT_EQ(out, ReadFixture(std::string(page) + ".items")) << page;
  }
}

}  // namespace

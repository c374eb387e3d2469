/*
 * Checks the text conversions for HTML: the case of tag names, entities, colours and charset
 * names. Each test compares results with fixed values, and the entity and colour tests also
 * convert there and back to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include "platform/text/wintext.h"
#include "project/text/textroutines.h"

// Tag and attribute names change case; attribute values, quoted or not, comments, the doctype and
// the text between tags keep theirs.
TEST(HtmlText, UpperCaseTagsChangesOnlyNames) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"<a href=x.htm title=a>link</a><!-- c -->text",
       "<A HREF=x.htm TITLE=a>link</A><!-- c -->text"},
      {"<a title=\"x y = z\" href=u>", "<A TITLE=\"x y = z\" HREF=u>"},
      {"<a href= x>", "<A HREF= x>"},
      {"<!doctype html>", "<!doctype html>"},
      {"<!-- <b> unclosed", "<!-- <b> unclosed"},
      // A tag over several lines.
      {"<td\nwidth=1\nalign=left>", "<TD\nWIDTH=1\nALIGN=left>"},
      {"<p class=раз>"_w, "<P CLASS=раз>"_w},
      // A "<" that starts no tag is text: the letters after it stay.
      {"a < b and ü <b>x</b> if a<2", "a < b and ü <B>x</B> if a<2"},
      {"<p title=\"über\">über</p>", "<P TITLE=\"über\">über</P>"},
      // A tag still open at the end is text.
      {"<a hre", "<a hre"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCaseTags(c.in), c.out) << c.in;
  EXPECT_EQ(LowerCaseTags("<A HREF=X.HTM>Link</A>"), "<a href=X.HTM>Link</a>");
}

TEST(HtmlText, Entities) {
  const std::string encoded = "&COPY; &quot;x&quot; &lt;b&gt;&nbsp;&amp;amp; &ndash;&Mdash;";
  // With false, the entities for markup characters and the non-breaking space stay encoded, so the
  // result is still valid as markup. Entity names are matched in either case.
  EXPECT_EQ(DecodeEntities(encoded, false), "© \"x\" &lt;b&gt;&nbsp;&amp;amp; –—");
  // Decoding makes a single pass: "&amp;amp;" becomes "&amp;" and is not decoded again.
  EXPECT_EQ(DecodeEntities(encoded, true), "© \"x\" <b> &amp; –—");
  EXPECT_EQ(EncodeEntities("a < b", true), "a&nbsp;&lt;&nbsp;b");
  EXPECT_EQ(EncodeEntities("\"R&D\" ©®™«»", false),
            "&quot;R&D&quot; &copy;&reg;&trade;&laquo;&raquo;");
  const std::string plain = "<p>\"R&D\" © – 1 > 0 ✓ Żółw</p>";
  EXPECT_EQ(DecodeEntities(EncodeEntities(plain, true), true), plain);
}

TEST(HtmlText, Colors) {
  EXPECT_EQ(ColorToHtmlColor(255), "#FF0000");
  // The lowest byte of the number is red and the third is blue, the reverse of the order in the
  // text: 0x123456 has red 0x56, green 0x34 and blue 0x12.
  EXPECT_EQ(ColorToHtmlColor(0x123456), "#563412");
  struct Case {
    std::string text;
    unsigned int color;
  };
  // A short form doubles each digit, so "#0a8" means 00, AA, 88 and gives 0x88AA00. Text that
  // cannot be read gives 0, which is also the value of black.
  for (auto c : {Case{"#FF0000", 255}, Case{"Red", 255}, Case{"#f00", 255}, Case{"#0a8", 0x88AA00},
                 Case{"#123456", 0x563412}, Case{"olive", 0x008080}, Case{"WHITE", 0xFFFFFF},
                 Case{"nonsense", 0}, Case{"", 0}, Case{"#12x456", 0}}) {
    EXPECT_EQ(HtmlColorToColor(c.text), c.color) << c.text;
  }
  for (unsigned int color : {0x000000u, 0x0A0B0Cu, 0xFFFFFFu})
    EXPECT_EQ(HtmlColorToColor(ColorToHtmlColor(color)), color);
}

TEST(HtmlText, CharsetToCodePage) {
  struct Case {
    std::string charset;
    int id;
  };
  // The result is an id and not always a code page number: UTF-8 gives 80. Names that are not
  // recognised, and an empty one, fall back to 1251.
  for (auto c : {Case{"KOI8-R", 8}, Case{"koi8-u", 88}, Case{"UTF-8", 80}, Case{"iso-8859-5", 595},
                 Case{"ISO-8859-1", 591}, Case{"windows-1250", 1250}, Case{"Windows-1257", 1257},
                 Case{"cp866", 1251}, Case{"x-dos-866", 866}, Case{"x-alt-866", 866},
                 Case{"unknown", 1251}, Case{"", 1251}}) {
    EXPECT_EQ(CharsetToCodePage(c.charset), c.id) << c.charset;
  }
}

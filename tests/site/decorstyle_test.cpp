/*
 * Pins the exact text that two page builders make from plain value structs. BuildDecorationStyle
 * yields style rules, BODY attributes or a link to a sheet, depending on its flags and variant,
 * and is compared with literals. BuildFramesetPage is compared with stored golden pages; it takes
 * the letter case of its markup from the current user's options, so those tests run under a
 * fixture that installs a user.
 */
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "site/decor/decorstyle.h"
#include "site/newproject/frameset.h"
#include "tests/support/test_env.h"

namespace {

// The number and the text of the size both say 12 so that they agree; the expected rule has it
// once, as 12pt.
TDecorValues BoldTwelve() {
  TDecorValues v;
  v.FontName = "Arial";
  v.FontSize = 12;
  v.SizeText = "12";
  v.Bold = true;
  return v;
}

TEST(DecorationStyle, WizardAndRootVariants) {
  // BoldTwelve sets no colours, so these come from the defaults of TDecorValues. Both variants
  // must write the same four rules after BODY.
  const std::string links =
      "A:link {color: #0000FF}\r\nA:visited {color: #7F007F}\r\nA:active {color: "
      "#FF0000}\r\nA:hover {color: #00FF00}\r\n";
  EXPECT_EQ(BuildDecorationStyle(BoldTwelve(), TStyleVariant::Wizard, true),
            "BODY {\r\n background: #FFFFFF;\r\n color: #000000; font-family: Arial; font-size: "
            "12pt; font-weight: bold;}\r\n" +
                links);
  // The Root variant leaves the weight out although Bold is set, so its rule ends right after
  // 12pt.
  EXPECT_EQ(BuildDecorationStyle(BoldTwelve(), TStyleVariant::Root, true),
            "BODY {\r\n background: #FFFFFF;\r\n color: #000000; font-family: Arial; font-size: "
            "12pt}\r\n" +
                links);
}

TEST(DecorationStyle, PictureLinksAndAttributes) {
  TDecorValues v;
  v.Picture = "images/back.gif";  // the link the placement made
  // Position and tiling are indices: X 2 comes out as center, Y 3 as bottom and Repeat 1 as
  // repeat-x.
  v.PosX = 2;
  v.PosY = 3;
  v.Repeat = 1;
  v.NoScroll = true;
  v.Underline = false;
  v.HoverReverse = true;
  // An empty colour drops the A:visited rule from the sheet, while the attribute form further down
  // still writes VLINK with an empty value.
  v.VisitedColor.clear();
  EXPECT_EQ(BuildDecorationStyle(v, TStyleVariant::Wizard, true),
            "BODY {\r\n background: #FFFFFF URL(\"images/back.gif\") center bottom repeat-x "
            "fixed;\r\n color: #000000;}\r\nA {text-decoration: none}\r\nA:link {color: "
            "#0000FF}\r\nA:active {color: #FF0000}\r\nA:hover {color: #00FF00; "
            "text-decoration: underline}\r\n");
  // HoverReverse gives the hover rule the opposite of Underline: none here, underline above where
  // the links had none.
  v.Underline = true;
  EXPECT_NE(BuildDecorationStyle(v, TStyleVariant::Root, true)
                .find("A:hover {color: #00FF00; text-decoration: none}\r\n"),
            std::string::npos);

  // Without style sheets: BODY attributes; the picture by its name in the site, or by its file
  // URL for the preview.
  v.UseCss = false;
  v.Picture = "C:\\pics\\back.gif";
  EXPECT_EQ(BuildDecorationStyle(v, TStyleVariant::Wizard, true),
            " TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"\" BGCOLOR=\"#FFFFFF\" "
            "BACKGROUND=\"back.gif\"");
  const std::string preview = BuildDecorationStyle(v, TStyleVariant::Wizard, false);
  // Only the two ends of the URL are compared, so what stands for the drive between them is left
  // open.
  EXPECT_NE(preview.find("BACKGROUND=\"file:///"), std::string::npos) << preview;
  EXPECT_NE(preview.find("/pics/back.gif\""), std::string::npos) << preview;

  // Read-only mode: the wizard links the sheet as it is; the root dialog still writes rules.
  v.UseCss = true;
  v.ReadOnly = true;
  v.StyleFile = "site.css";
  EXPECT_EQ(BuildDecorationStyle(v, TStyleVariant::Wizard, true),
            "<LINK REL=STYLESHEET HREF=\"site.css\">");
  EXPECT_EQ(BuildDecorationStyle(v, TStyleVariant::Root, true).substr(0, 6), "BODY {");
}

class FramesetTest : public testing::Test {
 protected:
  void SetUp() override {
    user = std::make_unique<TCurrentUser>(testenv::FreshDir("frameset") + "profiles.ini", "u");
    Program().CurrentUser = user.get();
  }
  // Program() holds a plain pointer, so it is cleared here, before the fixture's member frees the
  // user.
  void TearDown() override { Program().CurrentUser = nullptr; }

  // Starts with all four frames shown, each with its own name, file and size; a test for a layout
  // with fewer frames switches the rest off itself.
  static TFramesetValues Values(int layout) {
    TFramesetValues v;
    v.Layout = layout;
    const char* sizes[] = {"150", "*", "30%", "*"};
    for (int n = 0; n < 4; ++n)
      v.Frames[n] = {true, "Frame" + std::to_string(n + 1), "f" + std::to_string(n + 1) + ".html",
                     sizes[n], "Auto", false};
    v.Title = "My site";
    v.Author = PageAuthor("Ann", "Lee", "ann");
    v.Description = "A \"quoted\" site";
    v.DoctypeStr = "-//W3C//DTD HTML 4.01 Transitional//EN";
    v.NoFrames = "<P>No frames</P>";
    return v;
  }
  static std::string Golden(const std::string& name) {
    return testenv::Slurp(testenv::Win(BP_SITE_FIXTURES) + "frameset\\" + name);
  }

  std::unique_ptr<TCurrentUser> user;
};

TEST_F(FramesetTest, GoldenPages) {
  // Layout 0 in lower case: one frame, the hidden frame, a quote in a frame name.
  TFramesetValues zero = Values(0);
  zero.Frames[0].Name = "Main \"one\"";
  zero.Frames[0].Fixed = true;
  for (int n = 1; n < 4; ++n) zero.Frames[n].Shown = false;
  zero.Hidden = true;
  zero.HiddenName = "HiddenFrame";
  zero.HiddenFile = "hidden.html";
  zero.UseXhtml = true;
  EXPECT_EQ(BuildFramesetPage(zero), Golden("layout0.html"));

  // The other pages in upper case.
  user->SyntaxOpt.Lowercase = false;
  TFramesetValues five = Values(5);
  five.Frames[2].Fixed = true;  // frame 2 takes NORESIZE for frame 3
  five.Frames[3].Shown = false;
  five.Keywords = "frames, test";
  EXPECT_EQ(BuildFramesetPage(five), Golden("layout5.html"));
  TFramesetValues six = Values(6);
  six.Frames[3].Shown = false;
  six.DoctypeStr = "-//W3C//DTD XHTML 1.0 Strict//EN";
  EXPECT_EQ(BuildFramesetPage(six), Golden("layout6.html"));
  TFramesetValues seven = Values(7);
  seven.DoctypeStr = "my own";
  // An empty first name, together with a doctype that is no known identifier, covers the fallbacks
  // of both header values.
  seven.Author = PageAuthor("", "Lee", "ann");
  EXPECT_EQ(BuildFramesetPage(seven), Golden("layout7.html"));
}

TEST(FramesetDoctype, StrictAndTransitionalBecomeFrameset) {
  EXPECT_EQ(FramesetDoctype("-//W3C//DTD HTML 4.01 Transitional//EN"),
            "-//W3C//DTD HTML 4.01 Frameset//EN");
  EXPECT_EQ(FramesetDoctype("-//W3C//DTD XHTML 1.0 Strict//EN"),
            "-//W3C//DTD XHTML 1.0 Frameset//EN");
  // With no doctype to convert, the HTML 4.01 frameset one is the default.
  EXPECT_EQ(FramesetDoctype(""), "-//W3C//DTD HTML 4.01 Frameset//EN");
}

}  // namespace

// Which pages declare UTF-8, and how their files are read and written.
#include "project/text/pageencoding.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8PageDeclaration, TheXmlDeclarationOrTheFirstMetaCharsetInTheHeadDecides) {
  struct Case {
    const char* name;
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html>", true},
      {"xml single quotes", "  <?xml version='1.0' encoding='utf-8' ?>", true},
      {"meta charset", "<html><head><meta charset=\"utf-8\">", true},
      {"meta unquoted", "<META CHARSET=UTF8>", true},
      {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
       true},
      {"wizard's form",
       "<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; Charset=UTF-8\" />",
       true},
      {"blanks around =", "<meta charset = 'utf-8' >", true},
      {"meta without charset first",
       "<meta name=\"description\" content=\"charset\"><meta charset=\"utf-8\">", true},
      {"plain", "<html><head><title>x</title></head>", false},
      {"other charset", "<meta charset=\"windows-1251\">", false},
      {"first charset decides", "<meta charset=\"koi8-r\"><meta charset=\"utf-8\">", false},
      {"xml decides", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><meta charset=\"utf-8\">",
       false},
      {"xml without encoding", "<?xml version=\"1.0\"?><meta charset=\"utf-8\">", true},
      {"after the head", "<head></head><meta charset=\"utf-8\">", false},
      {"in the body", "<html><body><meta charset=\"utf-8\">", false},
      {"beyond 8 KB", std::string(8192, ' ') + "<meta charset=\"utf-8\">", false},
      {"utf-16", "<meta charset=\"utf-16\">", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaresUtf8(c.text), c.utf8) << c.name;
}

TEST(Utf8PageDeclaration, WritingFollowsTheTextsDeclarationOrTheByteOrderMarkRead) {
  const std::string meta = "<meta charset=\"utf-8\">";
  TPageEncoding encoding;
  EXPECT_EQ(encoding.Read("Ж"_w), "Ж"_w);  // no declaration: Windows-1251 as it is
  EXPECT_EQ(encoding.Write("Ж"_w), "Ж"_w);
  EXPECT_EQ(encoding.Write(meta + "Ж"_w), meta + "Ж");  // a declaration added: UTF-8

  EXPECT_EQ(encoding.Read(meta + "Ж"), meta + "Ж"_w);
  const std::string other = "<meta charset=\"windows-1251\">";
  EXPECT_EQ(encoding.Write(other + "Ж"_w), other + "Ж"_w);  // the declaration changed

  EXPECT_EQ(encoding.Read("\xEF\xBB\xBFЖ"), "Ж"_w);  // the mark alone makes UTF-8
  EXPECT_EQ(encoding.Write(other + "Ж"_w), "\xEF\xBB\xBF" + other + "Ж");
  EXPECT_FALSE(encoding.Malformed());
  encoding.Read(meta + "\xC6");
  EXPECT_TRUE(encoding.Malformed());
}

}  // namespace

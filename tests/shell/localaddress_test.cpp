// The local web server's address of a page's file.
#include <gtest/gtest.h>

#include "shell/preview/localaddress.h"

namespace {

TEST(LocalAddressTest, MapsBelowTheBaseFolderOrByTheRootsUrl) {
  const std::string base = "C:\\Webshare\\", url = "http://localhost/";
  struct Case {
    TLocalTarget target;
    std::string base;
    std::string expected;  // "" for the file's own URL
  };
  // Below the base folder, compared without regard to case, the path is appended to url with
  // spaces escaped; two folders down still maps, three do not. A root with its own URL uses that
  // URL plus its folders. A root without one gives css/p.css when there is no base, but the file's
  // own URL when the file lies outside a given base.
  const Case cases[] = {
      {{"C:\\Webshare\\docs\\a.html"}, base, "http://localhost/docs/a.html"},
      {{"C:\\WEBSHARE\\a.html"}, base, "http://localhost/a.html"},
      {{"C:\\Webshare\\x\\y\\b c.html"}, base, "http://localhost/x/y/b%20c.html"},
      {{"C:\\Webshare\\x\\y\\z\\deep.html"}, base, ""},
      {{"C:\\Other\\a.html"}, base, ""},
      {{"C:\\Webshare\\a.html"}, "", ""},
      {{"C:\\Site\\css\\print\\p.css", true, "http://h/site", "www", "css", "print"},
       base,
       "http://h/site/css/print/p.css"},
      {{"C:\\Site\\css\\p.css", true, "", "www", "css", ""}, "", "css/p.css"},
      {{"C:\\Webshare\\css\\m.css", true, "", "www", "css", ""},
       base,
       "http://localhost/css/m.css"},
      {{"C:\\Webshare\\www\\css\\m.css", true, "", "www", "css", ""},
       base,
       "http://localhost/www/css/m.css"},
      {{"C:\\Webshare\\www\\m.css", true, "", "www", "", ""}, base, "http://localhost/www/m.css"},
      {{"C:\\Elsewhere\\css\\m.css", true, "", "www", "css", ""}, base, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.FileName);
    // This only shows that both functions agree on the fallback; the last check of the test pins
    // the text FileAddress itself produces.
    const std::string expected = c.expected.empty() ? FileAddress(c.target.FileName) : c.expected;
    EXPECT_EQ(LocalHttpAddress(c.target, c.base, url), expected);
  }
  EXPECT_EQ(FileAddress("\\tmp\\a b.html"), "file:///tmp/a%20b.html");
}

}  // namespace

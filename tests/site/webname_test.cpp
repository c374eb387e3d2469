// The download box's proposed names and history, and the remote browser's OK path.
#include <gtest/gtest.h>

#include <set>

#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"
#include "site/browse/resultpath.h"
#include "site/ftp/uploadplan.h"
#include "site/openweb/webname.h"

namespace {

TEST(WebName, Proposals) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://www.example.org", "index.html"},    {"http://host/docs/", "index.html"},
      {"http://host/docs/page.html", "page.html"}, {"http://host/photo.tools", "index.html"},
      {"http://host/a/README", "README"},          {"http://", "index.html"},
  };
  for (const auto& [url, name] : cases) EXPECT_EQ(ProposedWebName(url), name) << url;
}

TEST(WebName, HistoryKeepsTheLastTwentyWithoutRepeats) {
  std::vector<std::string> history;
  for (int i = 0; i < 25; ++i) AddWebHistory(history, "http://h/" + std::to_string(i));
  AddWebHistory(history, "http://h/24");
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), "http://h/5");
  EXPECT_EQ(history.back(), "http://h/24");
  AddWebHistory(history, "http://");
  EXPECT_EQ(history.back(), "http://");
  EXPECT_EQ(history.front(), "http://h/6");
}

TEST(BrowseResultPath, Table) {
  struct Case {
    const char *info, *start, *current, *selected, *result;
  };
  const Case cases[] = {
      {"/htdocs", "/htdocs", "/htdocs/img", "icons", "/htdocs/img/icons"},
      {"/htdocs", "/htdocs", "/htdocs/img", "", "/htdocs/img/"},
      {"site", "/home/u", "/home/u", "pub", "site/pub"},
      {"/htdocs", "/htdocs", "/", "etc", "/etc"},           // above the start
      {"/htdocs", "/htdocs", "/htdocs2", "", "/htdocs2/"},  // beside it
      {"", "/", "/a", "b", "a/b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BrowseResultPath(c.info, c.start, c.current, c.selected), c.result) << c.current;
  // The server's bytes come in the form of the settings' folder (a "\" as "<5C>") and go back
  // unchanged.
  for (const std::string& name :
       {std::string("новости"), std::string("\xED\xEE\xE2"), std::string("a\\b")}) {
    const std::string result = BrowseResultPath("/htdocs", "/srv", "/srv/" + name, "");
    EXPECT_EQ(files::NameToDisk(result), "/htdocs/" + name + "/");
  }
  EXPECT_EQ(BrowseResultPath("/htdocs", "/srv", "/srv/a\\b", ""), "/htdocs/a<5C>b/");
  EXPECT_EQ(BrowseResultPath("/", "/", "/новости", ""), "/новости/"_w);
}

// A server folder picked in the FTP browser keeps its own name on the way to the upload: the
// folders "pub\dir" and "pub<5C>dir" beside each other are two.
TEST(NothingDroppedRemoteNames, AFolderNamedWithAnEscapeIsNotItsTwin) {
  std::set<std::string> picked;
  for (const std::string name : {"pub\\dir", "pub<5C>dir", "pub<5c>dir", "pub<3C>dir", "pub<dir"}) {
    const std::string result = BrowseResultPath("/htdocs", "/srv", "/srv/" + name, "");
    EXPECT_TRUE(picked.insert(result).second) << name;
    EXPECT_EQ(files::NameToDisk(result), "/htdocs/" + name + "/");
    EXPECT_EQ(ServerName(result), "/htdocs/" + name + "/");
  }
}

}  // namespace

// Every text a project file gives is at most what the profile routines read (2047 bytes): a
// longer value is cut there and the message list names the file and the key, so that no huge
// name or title is copied on and laid out on every paint.
#include <algorithm>
#include <functional>

#include "platform/text/wintext.h"
#include "project/settings/storedtext.h"
#include "tests/project/project_fixture.h"

using namespace projecttext;

namespace {

using BoundedSaidProject = ProjectTest;

struct Value {
  const char* section;
  const char* key;
  std::function<const std::string&(const TProject&)> field;
};

const Value kValues[] = {
    {"ProjMainInfo", "Project_Alias", [](const TProject& p) -> auto& {return p.Alias;
}  // namespace
}
, {"ProjMainInfo", "Project_Author", [](const TProject& p) -> auto& {return p.Author;
}
}
, {"ProjMainInfo", "ProjUrl", [](const TProject& p) -> auto& {return p.ProjUrl;
}
}
, {"ProjMainInfo", "ProjLocalURL", [](const TProject& p) -> auto& {return p.ProjLocalURL;
}
}
, {"ProjMainFTP", "FTPServer", [](const TProject& p) -> auto& {return p.FTP.FTPServer;
}
}
, {"ProjMainDecor", "Keywords", [](const TProject& p) -> auto& {return p.Decoration.Keywords;
}
}
, {"ProjRoot0", "RootAlias", [](const TProject& p) -> auto& {return p.Roots[0]->RootAlias;
}
}
, {"ProjRoot0", "RootURL", [](const TProject& p) -> auto& {return p.Roots[0]->RootURL;
}
}
, {"ProjRoot0", "RootDescr", [](const TProject& p) -> auto& {return p.Roots[0]->RootDescr;
}
}
, {"ProjRoot0", "FTPServer", [](const TProject& p) -> auto& {return p.Roots[0]->FTP.FTPServer;
}
}
,
}
;

// The file with each listed key's value replaced by value.
std::string WithValues(std::string text, const std::string& value) {
  for (const Value& v : kValues) {
    const size_t section = text.find("[" + std::string(v.section) + "]\r\n");
    EXPECT_NE(section, std::string::npos) << v.section;
    const std::string key = "\r\n" + std::string(v.key) + "=";
    const size_t at = text.find(key, section) + key.size();
    text.replace(at, text.find("\r\n", at) - at, value);
  }
  return text;
}

bool Said(const testenv::FakeMainWindow& window, const std::string& text) {
  return std::any_of(window.messages.begin(), window.messages.end(),
                     [&](const auto& line) { return line.text.find(text) != std::string::npos; });
}

std::string WebSite(const std::string& dir) {
  Root web{"Web", 0, "www"};
  web.numUnits = 1;
  web.unitData = Unit({"index.html", "", ""});
  return File(dir, {web});
}

TEST_F(BoundedSaidProject, AValueLongerThanAProfileReadIsCutAndNamed) {
  const std::string dir = testenv::FreshDir("bounded-values");
  const std::string file = dir + "site.bpj";
  ASSERT_TRUE(WriteFileBytes(file, WithValues(WebSite(dir), std::string(3u << 20, 'v'))));
  ASSERT_TRUE(Load(file));
  for (const Value& v : kValues) {
    SCOPED_TRACE(std::string(v.section) + " " + v.key);
    EXPECT_EQ(v.field(*project), std::string(kMaxProfileText, 'v'));
    EXPECT_TRUE(Said(window, files::ShownPathText(file) + ": значение ["_w + v.section + "] " +
                                 v.key + " длиной 3145728 байт обрезано до 2047 байт."_w));
  }
  EXPECT_FALSE(project->Damaged);
  DeleteFile(file);
}

// A value the profile routines read whole stays as it is, unsaid.
TEST_F(BoundedSaidProject, AValueAtTheBoundIsKeptWhole) {
  const std::string dir = testenv::FreshDir("bounded-values");
  const std::string file = dir + "site.bpj";
  const std::string text = WithValues(WebSite(dir), std::string(kMaxProfileText, 'v'));
  ASSERT_TRUE(WriteFileBytes(file, text));
  ASSERT_TRUE(Load(file));
  for (const Value& v : kValues) EXPECT_EQ(v.field(*project).size(), kMaxProfileText) << v.key;
  EXPECT_FALSE(Said(window, "обрезано"_w));
  DeleteFile(file);
}

}  // namespace

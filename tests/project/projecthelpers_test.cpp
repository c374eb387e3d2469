/*
 * Checks the model's small helpers: the weight of a page with its pictures, the text for a
 * transfer time, numbers as text, file and folder names, and dialog filters. Most tests walk a
 * table of inputs and expected texts. The weight test writes real files to a fresh folder first,
 * because the pictures are found on disk relative to the page. The filter test works through the
 * settings object that the global program state points at.
 */
#include "project/model/projecthelpers.h"

#include <QLocale>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/script/scriptnumbers.h"
#include "project/settings/appowner.h"
#include "tests/project/project_fixture.h"

TEST_F(ProjectTest, PageWeightCountsDistinctPictures) {
  const std::string dir = testenv::FreshDir("weight");
  ForceDirectories(dir + "img");
  ForceDirectories(dir + "pages\\sub");
  ASSERT_TRUE(WriteFileBytes(dir + "img\\a.gif", std::string(100, 'a')));
  ASSERT_TRUE(WriteFileBytes(dir + "pages\\b.png", std::string(10, 'b')));
  ASSERT_TRUE(WriteFileBytes(dir + "pages\\sub\\c.jpg", std::string(1, 'c')));
  // The page weighs its own bytes plus 100 + 10 + 1 for the pictures. a.gif is named twice, with
  // different quotes and tag case, yet adds its 100 only once.
  const std::string page =
      "<html><body>\n"
      "<img src=\"../img/a.gif\" alt=\"x\">\n"
      "<IMG SRC='../img/a.gif'>\n"  // the same picture again
      "<img width=10 src=b.png>\n"  // unquoted, last attribute
      "<img src=./sub/c.jpg width=5>\n"
      "<img src=\"missing.gif\">\n"  // counts 0
      "</body></html>\n";
  ASSERT_TRUE(WriteFileBytes(dir + "pages\\p.html", page));
  TUnit unit;
  unit.FullPath = dir + "pages\\p.html";
  EXPECT_EQ(PageWeight(unit), static_cast<double>(page.size() + 100 + 10 + 1));

  // Fragments without <html> or <body> have pictures as well.
  const std::pair<std::string, double> fragments[] = {
      {"<p><img src=\"../img/a.gif\"></p>", 100},
      {"<IMG SRC=b.png><imgx src=\"../img/a.gif\">", 10},
      {"<img src=b.png><script>never closed", 10},
      {"text only", 0}};
  // The second fragment expects 10, not 110, because imgx is another tag. An unclosed script must
  // not lose the picture before it.
  for (const auto& [fragment, pictures] : fragments) {
    ASSERT_TRUE(WriteFileBytes(dir + "pages\\f.html", fragment));
    unit.FullPath = dir + "pages\\f.html";
    EXPECT_EQ(PageWeight(unit), static_cast<double>(fragment.size()) + pictures) << fragment;
  }

  unit.FullPath = dir + "pages\\none.html";
  EXPECT_EQ(PageWeight(unit), 0);
  // A single message also shows that missing.gif was counted as 0 silently.
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Невозможно подсчитать размер страницы "_w + files::ShownPathText(unit.FullPath));
}

TEST(ProjectHelpers, TransferTimeText) {
  struct Case {
    double delay, speed, size;
    std::string expected;
  };
  // The delay is in milliseconds: 30000 / 3000 gives 10 s, plus 300 ms gives 10.3 s. From an hour
  // up the seconds are dropped, so 3725 s reads 1 h 2 min. Speed 0 gives an empty text.
  const Case cases[] = {
      {300, 3000, 30000, "10,3 с"_w},    {0, 1000, 3600000, "1 ч "_w},
      {0, 1000, 90000, "1 мин 30 с "_w}, {0, 1000, 3725000, "1 ч 2 мин "_w},
      {0, 1000, 2500, "2,5 с"_w},        {0, 0, 100, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransferTimeText(c.delay, c.speed, c.size), c.expected) << c.size;
}

TEST(ProjectHelpers, ScriptNumbersUseTheSeparatorOfTheUsersLocale) {
  // The default locale is shared by the whole process, so it is kept here and set back at the end.
  const QLocale saved;
  const std::pair<QLocale, std::string> locales[] = {
      {QLocale(QLocale::German, QLocale::Germany), ","}, {QLocale::c(), "."}};
  for (const auto& [locale, point] : locales) {
    QLocale::setDefault(locale);
    EXPECT_EQ(FloatToText(2.5), "2" + point + "5");
    double value = 0;
    EXPECT_TRUE(TextToFloat("0" + point + "25", value));
    EXPECT_EQ(value, 0.25);
  }
  QLocale::setDefault(saved);
}

TEST(ProjectHelpers, NamesAndExtensions) {
  EXPECT_EQ(AddDefaultExt("index", "html"), "index.html");
  EXPECT_EQ(AddDefaultExt("index.htm", "html"), "index.htm");
  const std::pair<std::string, bool> folders[] = {
      {"images", true},   {"архив"_w, true}, {"a..b", true}, {"", false},
      {"my site", false}, {"tab\tx", false}, {"..", false},  {".", false},
      {"a\\b", false},    {"a/b", false},    {"c:", false},  {"*", false},
      {"a?", false},      {"\"q\"", false},  {"<x>", false}, {"a|b", false},
  };
  for (const auto& [name, valid] : folders) EXPECT_EQ(IsValidFolderName(name), valid) << name;
}

TEST_F(ProjectTest, FileDialogFilters) {
  EXPECT_EQ(FileTypeFilter(0), "");
  TAppOnwer owner;
  owner.FilesOpt.SetText(
      "HTML;html+1+0+1+text/html;htm+0+0+1+text/html\r\nCSS;css+1+0+1+text/css\r\n");
  Program().AppOnwer = &owner;
  // Types are numbered from 0 by line, so 1 is the CSS line.
  EXPECT_EQ(FileTypeFilter(1), "CSS|*.css;|");
  EXPECT_EQ(AllFileTypesFilter("Show ", " files"),
            "Show HTML files|*.html;*.htm;|Show CSS files|*.css;|");
}

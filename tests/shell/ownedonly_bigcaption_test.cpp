// Captions of ten megabytes from files outside the program's control (a tag package, the language
// file): the bars measure and draw no more of a caption than a screen can show, so that building
// and painting them costs near one read of the text, and the caption itself is kept whole.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QTabBar>
#include <QTabWidget>

#include "bars/items/button.h"
#include "bars/model/links.h"
#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "project/settings/storedtext.h"
#include "project/tags/languagefile.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/cpu_bound.h"
#include "tests/shell/ownedonly_palette.h"
#include "tests/support/fresh_child.h"
#include "tests/support/proc_status.h"
#include "tests/support/sanitized.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr size_t kCaption = 10u << 20;
// Laying out the whole caption took tens of seconds; reading it takes a few hundredths. A guard
// against that cost, not a measure of speed.
constexpr double kCpuSeconds = 3 * testenv::kSanitizedSlowdown;
// A package with two such texts: the palette keeps them whole in eight places (the package list,
// the commands, the bar, the menus and the button), about 80 MB, and a passing copy or two
// comes on top. Copying them over fifteen times grew the process by about 170 MB.
constexpr long kGrowthMb = 130;

class OwnedOnlyBigCaption : public TOwnedPalette {
 protected:
  // An installation folder whose one package in use has the caption as its name, in the list and
  // in the package, and as the caption of its first command.
  std::string WriteBigPackage() const {
    const std::string dir = testenv::FreshDir("big-caption-package");
    ForceDirectories(dir + "packages");
    EXPECT_TRUE(WriteFileBytes(dir + "packages\\defpkg.ini",
                               "[PACKS]\r\nCount=1\r\n[Pack1]\r\nfilename=big.bpk\r\npackname=" +
                                   caption + "\r\ninuse=1\r\n"));
    EXPECT_TRUE(
        WriteFileBytes(dir + "packages\\big.bpk",
                       "[MAINDATA]\r\nName=" + caption +
                           "\r\nCompCount=2\r\n[Comp1]\r\n"
                           "ShortName=B\r\nCaption=" +
                           caption +
                           "\r\nPictureIndex=-1\r\n"
                           "[Comp2]\r\nShortName=I\r\nCaption=Italic\r\nPictureIndex=-1\r\n"));
    return dir;
  }

  const std::string caption = std::string(kCaption, 'x');
};

TEST_F(OwnedOnlyBigCaption, ATagPackageWithATenMegabyteCaptionAndNameShowsAtOnce) {
  const std::string dir = WriteBigPackage();
  TTagPalette palette(*window.manager, *window.holder, *window.tags, [](int) {});
  TAllCmd all;
  EXPECT_LT(BuildShown(dir, palette, all), kCpuSeconds);

  ASSERT_EQ(all.Count(), 2);
  EXPECT_EQ(all.Items(0).Caption, caption);
  ASSERT_EQ(palette.Bars().size(), 1u);
  EXPECT_EQ(palette.Bars()[0]->ItemLinks().Count(), 2);
  // The tab shows the name's start, as far as a screen can show it.
  const QString tab = palette.MenuPages()->tabBar()->tabText(0);
  EXPECT_TRUE(tab.startsWith(QString(64, QLatin1Char('x'))));
  EXPECT_LT(tab.size(), qsizetype(kCaption));
  palette.FreeTagPalette();
}

TEST_F(OwnedOnlyBigCaption, ATagPackageWithATenMegabyteCaptionAndNameTakesMemoryNearItsSize) {
  // In a fresh process, whose heap holds nothing freed by earlier tests to take the copies.
  testenv::ScopedEnv env;
  testenv::KeepNoQuarantine(env);
  const std::string failure = freshchild::RunStep(0, [this]() -> std::string {
    const std::string dir = WriteBigPackage();
    TTagPalette palette(*window.manager, *window.holder, *window.tags, [](int) {});
    TAllCmd all;
    window.form->show();
    PaintAsShown(*window.form);
    malloc_trim(0);  // the texts of the files written go back to the system
    ResetPeak();
    const long before = StatusKb("VmRSS:");
    BuildShown(dir, palette, all);
    const long grownMb = (StatusKb("VmHWM:") - before) >> 10;
    const bool built = all.Count() == 2 && palette.Bars().size() == 1;
    palette.FreeTagPalette();
    if (!built) return "the package was not built";
    if (before < 0) return "no memory figures";
    return grownMb > kGrowthMb ? "the process grew by " + std::to_string(grownMb) + " MB" : "";
  });
  EXPECT_EQ(failure, "");
}

TEST_F(OwnedOnlyBigCaption, ALanguageFileWithATenMegabyteCaptionShowsAtOnce) {
  window.form->setObjectName("PaletteForm");
  window.tags->setObjectName("TagsMPM");
  window.holder->ItemLinks().AddItem(window.tags);
  window.form->show();
  PaintAsShown(*window.form);
  TMemIniFile language;
  language.SetText("[PaletteForm]\r\nPaletteForm.TagsMPM.Caption=&" + caption + "\r\n");
  const double before = CpuSeconds();
  ApplyLanguageFile({window.form.get()}, &language);
  PaintAsShown(*window.form);
  EXPECT_LT(CpuSeconds() - before, kCpuSeconds);
  // Cut where a profile value ends, and named in the message list.
  EXPECT_EQ(window.tags->Caption(), ("&" + caption).substr(0, kMaxProfileText));
}

TEST_F(OwnedOnlyBigCaption, ALanguageFileWithACaptionOfAmpersandsShowsAtOnce) {
  // Each mark taken out one at a time moved the rest of the caption: about a minute for four
  // megabytes.
  const std::string marks(4u << 20, '&');
  window.form->setObjectName("PaletteForm");
  auto* button = new TbxBarButton(window.form.get());
  button->setObjectName("MarksButton");
  window.holder->ItemLinks().AddItem(button);
  window.form->show();
  PaintAsShown(*window.form);
  TMemIniFile language;
  language.SetText("[PaletteForm]\r\nPaletteForm.MarksButton.Caption=" + marks + "\r\n");
  const double before = CpuSeconds();
  ApplyLanguageFile({window.form.get()}, &language);
  PaintAsShown(*window.form);
  EXPECT_LT(CpuSeconds() - before, kCpuSeconds);
  const std::string kept = marks.substr(0, kMaxProfileText);
  EXPECT_EQ(button->Caption(), kept);
  EXPECT_EQ(button->Hint(), kept.substr(kept.size() / 2));  // each "&&" shows one "&"
}

}  // namespace
}  // namespace shelltest

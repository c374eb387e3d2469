// A page saved in place as the plain user "nobody" in a folder nobody may not change, the save
// stopped at each of its steps by a real kill of its process: the next opening finds the page's
// whole old or new text, or, where the page was cut, its old text to put back. A copy is matched
// to its page by the page's identity and text, and no other write drops it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/filethrough.h"
#include "platform/files/inplace.h"
#include "platform/files/keptcopies.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "tests/platform/inplace_place.h"
#include "tests/support/fresh_child.h"
#include "tests/support/scoped_env.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using fileio::InPlaceStep;
using inplacetest::AsNobody;
using inplacetest::KeptFiles;
using inplacetest::MakePlace;

constexpr char kBaseVariable[] = "BP_LASTWHOLE_BASE";

// The folder of one test, the same in the test program and in the processes it starts.
std::string SharedBase() {
  if (const char* given = std::getenv(kBaseVariable)) return given;
  std::string base = "/tmp/bp-lastwhole-XXXXXX";
  if (!mkdtemp(base.data())) return {};
  setenv(kBaseVariable, base.c_str(), 1);
  return base;
}

void DropBase(const std::string& base) {
  unsetenv(kBaseVariable);
  chmod((base + "/site").c_str(), 0755);
  std::error_code error;
  fs::remove_all(base, error);
}

struct TKill {
  size_t oldSize, newSize;
  InPlaceStep step;
  bool limitWrite = false;  // a file-size limit set at the step stops the save half-way instead
  bool staged = false;      // the new text given in pieces (staged first), not as held bytes
};

// The page saved with the new text as the kill says: held bytes, or pieces written through.
bool SaveNewText(const std::string& page, const TKill& kill) {
  const std::string next(kill.newSize, 'n');
  if (!kill.staged) return WriteFileBytes(files::FromNative(page), next);
  return WriteFileThrough(files::FromNative(page), [&](const TPutBytes& put) {
    return put(std::string_view(next).substr(0, next.size() / 2)) &&
           put(std::string_view(next).substr(next.size() / 2));
  });
}

// The page (the old text in it) saved with the new text as nobody in a process of its own,
// killed at the kill's step; then check(base) run as nobody in another. What went wrong, "" when
// nothing.
std::string AfterKilledSave(const passwd& nobody, const TKill& kill,
                            const std::function<std::string(const std::string&)>& check) {
  const std::string base = SharedBase();
  if (base.empty()) return "no folder";
  const std::string reply = freshchild::RunStep(1, [&] {
    const std::string page =
        MakePlace(base, base + "/data", std::string(kill.oldSize, 'o'), nobody).page;
    return AsNobody(nobody, [&] {
      fileio::SetInPlaceStepHook([&](InPlaceStep reached) {
        if (reached != kill.step) return;
        if (!kill.limitWrite) raise(SIGKILL);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
      });
      SaveNewText(page, kill);
      return std::string("the save was not stopped");
    });
  });
  std::string wrong =
      reply.find("stopped with status") == std::string::npos ? "save not killed: " + reply : "";
  testenv::ScopedEnv env;
  env.Set("XDG_DATA_HOME", (base + "/data").c_str());
  wrong += freshchild::RunStep(2, [&] { return AsNobody(nobody, [&] { return check(base); }); });
  DropBase(base);
  return wrong;
}

std::string Contents(const std::string& native) {
  return testenv::Slurp(files::FromNative(native));
}

struct TKillRow {
  const char* name;
  TKill kill;
  files::KeptKind kind;  // what the next opening finds
  char page;             // the page then: 'o' its old text, 'n' the new one, 'c' cut
};

const TKillRow kRows[] = {
    {"SlotLocked", {32768, 49152, InPlaceStep::SlotLocked, false}, files::KeptKind::None, 'o'},
    {"CopyWritten", {32768, 49152, InPlaceStep::CopyWritten, false}, files::KeptKind::None, 'o'},
    {"RecordWritten",
     {32768, 49152, InPlaceStep::RecordWritten, false},
     files::KeptKind::None,
     'o'},
    {"CopyNamed", {32768, 49152, InPlaceStep::CopyNamed, false}, files::KeptKind::None, 'o'},
    {"Reserved", {32768, 49152, InPlaceStep::Reserved, false}, files::KeptKind::None, 'o'},
    {"HalfWritten", {32768, 524288, InPlaceStep::CopyNamed, true}, files::KeptKind::Cut, 'c'},
    {"OverwrittenLonger",
     {32768, 49152, InPlaceStep::Overwritten, false},
     files::KeptKind::None,
     'n'},
    {"OverwrittenShorter",
     {49152, 32768, InPlaceStep::Overwritten, false},
     files::KeptKind::Cut,
     'c'},
    {"Cut", {49152, 32768, InPlaceStep::Cut, false}, files::KeptKind::None, 'n'},
    {"Synced", {49152, 32768, InPlaceStep::Synced, false}, files::KeptKind::None, 'n'},
    {"CopyDropped", {49152, 32768, InPlaceStep::CopyDropped, false}, files::KeptKind::None, 'n'},
};

// What the next opening finds after the kill of the row; "" when it is right.
std::string NextOpening(const std::string& base, const TKillRow& row) {
  const std::string old(row.kill.oldSize, 'o'), next(row.kill.newSize, 'n');
  const std::string page = base + "/site/page.html";
  const std::string slot = base + "/data/brindlepress/kept" + page;
  std::string wrong;
  const files::TKeptCopy kept = files::CheckKeptCopy(files::FromNative(page));
  if (kept.kind != row.kind) wrong += "found kind " + std::to_string(int(kept.kind)) + "; ";
  const std::string bytes = Contents(page);
  if (row.page == 'o' && bytes != old) wrong += "old text not there; ";
  if (row.page == 'n' && bytes != next) wrong += "new text not there; ";
  if (row.page == 'c') {
    if (bytes == old || bytes == next) wrong += "page not cut; ";
    if (kept.copy != slot + "/old-text" || Contents(kept.copy) != old) wrong += "no old text; ";
    if (!files::PutBackKeptCopy(files::FromNative(page)))
      wrong += "not put back: " + files::LastWriteFailure() + "; ";
    if (Contents(page) != old) wrong += "old text not back; ";
  }
  if (!KeptFiles(base + "/data").empty()) wrong += "kept files left; ";
  if (fs::exists(base + "/data/brindlepress/kept/tmp")) wrong += "kept folders left; ";
  return wrong;
}

class LastWholeKilledSave : public testing::TestWithParam<TKillRow> {};

TEST_P(LastWholeKilledSave, TheNextOpeningLosesNoWholeText) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const TKillRow& row = GetParam();
  for (const bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "new text in pieces" : "new text held");
    TKill kill = row.kill;
    kill.staged = staged;
    EXPECT_EQ(AfterKilledSave(*nobody, kill,
                              [&](const std::string& base) { return NextOpening(base, row); }),
              "");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, LastWholeKilledSave, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<TKillRow>& info) {
                           return std::string(info.param.name);
                         });

// A save killed with the page cut: the new text written over the old one, the old tail not cut.
const TKill kCutSave{49152, 32768, InPlaceStep::Overwritten};

// Then another road reaches the page before it is opened.
struct TLaterRoad {
  const char* name;
  bool inPlace;          // the page saved in place again (else a new file put at its name)
  bool refused;          // that save is refused until the page is opened
  files::KeptKind kind;  // what the opening then finds
};

std::string AfterLaterRoad(const std::string& base, const TLaterRoad& road) {
  const std::string old(kCutSave.oldSize, 'o');
  const std::string page = base + "/site/page.html";
  const std::string win = files::FromNative(page);
  const std::string cut = Contents(page);
  std::string wrong;
  if (road.inPlace) {
    if (WriteFileBytes(win, "saved again") == road.refused) wrong += "save not as expected; ";
    if (road.refused && files::LastWriteFailure().find("откройте файл"_w) == std::string::npos)
      wrong += "said '" + files::LastWriteFailure() + "'; ";
    if (road.refused && Contents(page) != cut) wrong += "cut page changed; ";
  } else {
    // A whole write of the page where its folder takes new files again: another file there.
    chmod((base + "/site").c_str(), 0755);
    if (!WriteFileBytes(win, "made anew")) wrong += "not written; ";
  }
  const std::string before = Contents(page);
  const files::TKeptCopy kept = files::CheckKeptCopy(win);
  if (kept.kind != road.kind) wrong += "found kind " + std::to_string(int(kept.kind)) + "; ";
  if (Contents(kept.copy) != old) wrong += "old text lost; ";
  if (Contents(page) != before) wrong += "page changed by the opening; ";
  if (road.kind == files::KeptKind::Other && kept.copy.find("/old-text") != std::string::npos)
    wrong += "not set aside; ";
  return wrong;
}

const TLaterRoad kRoads[] = {
    {"InPlaceSaveBeforeTheOpening", true, true, files::KeptKind::Cut},
    {"AnotherFileAtThePath", false, false, files::KeptKind::Other},
};

class LastWholeLaterRoad : public testing::TestWithParam<TLaterRoad> {};

TEST_P(LastWholeLaterRoad, TheCopyStaysAndNeverGoesOverAnotherFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const TLaterRoad& road = GetParam();
  EXPECT_EQ(AfterKilledSave(*nobody, kCutSave,
                            [&](const std::string& base) { return AfterLaterRoad(base, road); }),
            "");
}

INSTANTIATE_TEST_SUITE_P(Roads, LastWholeLaterRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<TLaterRoad>& info) {
                           return std::string(info.param.name);
                         });

// "Нет" at the opening keeps the old text under the page's name and the date; the saves of the
// page after it leave that copy alone.
TEST(LastWholeInPlace, AnOldTextKeptAsideOutlivesTheNextSaves) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  EXPECT_EQ(AfterKilledSave(*nobody, kCutSave,
                            [&](const std::string& base) {
                              std::string wrong;
                              const std::string page = files::FromNative(base + "/site/page.html");
                              if (files::CheckKeptCopy(page).kind != files::KeptKind::Cut)
                                wrong += "not cut; ";
                              const std::string aside = files::KeptAsideName(page);
                              if (aside.find(" page.html") == std::string::npos)
                                wrong += "named " + aside + "; ";
                              if (!files::SetKeptCopyAside(page, aside)) wrong += "not set aside; ";
                              for (const char* text : {"first save", "second save"})
                                if (!WriteFileBytes(page, text)) wrong += "not saved; ";
                              if (testenv::Slurp(page) != "second save")
                                wrong += "page not saved; ";
                              if (Contents(aside) != std::string(kCutSave.oldSize, 'o'))
                                wrong += "old text lost; ";
                              if (KeptFiles(base + "/data") != std::vector<std::string>{aside})
                                wrong += "kept files other than the old text; ";
                              return wrong;
                            }),
            "");
}

// A page of a name of NAME_MAX bytes in a folder that takes no new file is saved in place.
TEST(LastWholeInPlace, APageOfTheLongestNameIsSavedInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const std::string base = SharedBase();
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(freshchild::RunStep(1,
                                [&] {
                                  const inplacetest::TPlace place =
                                      MakePlace(base, base + "/data", "old", *nobody);
                                  const std::string longest =
                                      place.folder + "/" + std::string(NAME_MAX - 5, 'x') + ".html";
                                  chmod(place.folder.c_str(), 0755);
                                  if (!WriteFileBytes(files::FromNative(longest), "old"))
                                    return std::string("no page");
                                  chown(longest.c_str(), nobody->pw_uid, nobody->pw_gid);
                                  chmod(place.folder.c_str(), 0555);
                                  return AsNobody(*nobody, [&] {
                                    std::string wrong;
                                    if (!WriteFileBytes(files::FromNative(longest), "new"))
                                      wrong += "not saved: " + files::LastWriteFailure() + "; ";
                                    if (Contents(longest) != "new") wrong += "not there; ";
                                    if (!KeptFiles(base + "/data").empty())
                                      wrong += "kept files left; ";
                                    return wrong;
                                  });
                                }),
            "");
  DropBase(base);
}

// The room for the new text is taken before the page changes: another writer filling the disk
// while the page is written cannot cut the save short.
TEST(LastWholeInPlace, AnotherWriterFillingTheDiskCannotStopTheSave) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount and to become nobody";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  {
    testenv::SmallDisk probe("lastwhole-probe", 64);
    if (!probe.Mounted()) GTEST_SKIP() << probe.Why();
  }
  EXPECT_EQ(freshchild::RunStep(
                1,
                [&] {
                  testenv::SmallDisk disk("lastwhole-page-disk", 512);
                  const std::string root = files::ToNative(ExcludeTrailingBackslash(disk.Dir()));
                  char data[] = "/tmp/bp-lastwhole-data-XXXXXX";
                  if (!mkdtemp(data)) return std::string("no data folder");
                  const std::string old(16 * 1024, 'o'), next(256 * 1024, 'n');
                  const inplacetest::TPlace place = MakePlace(root, data, old, *nobody);
                  std::string wrong = AsNobody(*nobody, [&] {
                    std::string seen;
                    fileio::SetInPlaceStepHook([&](InPlaceStep step) {
                      // The other writer takes every free byte once the room is reserved; the page
                      // is still the old one then.
                      if (step == InPlaceStep::Reserved) {
                        disk.Fill();
                        if (Contents(place.page) != old) seen += "page changed before the write; ";
                      }
                      if (step == InPlaceStep::Overwritten && Contents(place.page) != next)
                        seen += "new text not whole in the page; ";
                    });
                    if (!WriteFileBytes(files::FromNative(place.page), next))
                      seen += "not saved: " + files::LastWriteFailure() + "; ";
                    fileio::SetInPlaceStepHook(nullptr);
                    if (Contents(place.page) != next) seen += "page not the new text; ";
                    return seen;
                  });
                  chmod(place.folder.c_str(), 0755);
                  std::error_code error;
                  fs::remove_all(data, error);
                  return wrong;
                }),
            "");
}

}  // namespace

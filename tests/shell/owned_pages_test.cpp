// A pipe or a device never opens as a page: opening one, or a project that lists one as an open
// page, says why and goes on. A pipe without a writer would block the window for ever, so each
// opening runs in a process of its own under a deadline.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

// Puts a pipe or a link to /dev/zero in place of the file; false when it cannot.
bool MakeSpecial(const std::string& path, bool pipe) {
  const std::string native = files::ToNative(path);
  unlink(native.c_str());
  return pipe ? mkfifo(native.c_str(), 0600) == 0 : symlink("/dev/zero", native.c_str()) == 0;
}

// What went wrong when the special file was opened: "" when it was refused with its cause.
std::string RefusedWithCause(const std::string& path) {
  for (const testenv::ShownMessage& shown : testenv::Desktop().shown)
    if (shown.text == "Ошибка при загрузке файла "_w + files::ShownPathText(path) + ": " +
                          "это не обычный файл (канал или устройство)"_w)
      return "";
  return files::ShownPath(path).toStdString() + " not refused with its cause; ";
}

class OwnedOnlyPages : public ShellTest {};

TEST_F(OwnedOnlyPages, APipeOrDeviceOpenedAsAPageIsRefused) {
  const std::string result =
      freshchild::RunStep(1,
                          [this] {
                            const std::string dir = testenv::FreshDir("owned-pages");
                            std::unique_ptr<TMainForm> form = StartWithoutPages();
                            std::string wrong;
                            for (const bool pipe : {true, false}) {
                              const std::string path = dir + (pipe ? "pipe.html" : "zero.html");
                              if (!MakeSpecial(path, pipe)) return std::string("no special file");
                              testenv::Desktop().Clear();
                              form->OpenDocument(path);
                              wrong += RefusedWithCause(path);
                              if (form->PageCount() != 0) wrong += "a page opened; ";
                            }
                            DropPages(*form);
                            return wrong;
                          },
                          {0, 60});
  EXPECT_EQ(result, "");
}

TEST_F(OwnedOnlyPages, AProjectListingAPipeAsAnOpenPageStillOpens) {
  const std::string result = freshchild::RunStep(
      1,
      [this] {
        FixtureSite site = MakeFixtureSite("owned-project-pipe");
        // index.html's record: its name, empty folder and subfolder, then the open flag.
        std::string text;
        const std::string closed = "index.html\r\n\r\n\r\nFALSE\r\n";
        if (!ReadFileBytes(site.project, text) || text.find(closed) == std::string::npos ||
            !WriteFileBytes(site.project,
                            ReplaceText(text, closed, "index.html\r\n\r\n\r\nTRUE\r\n", true)))
          return std::string("not listed as open");
        if (!MakeSpecial(site.index, true)) return std::string("no pipe");
        testenv::Desktop().Clear();
        std::unique_ptr<TMainForm> form = Start({site.project});
        std::string wrong = RefusedWithCause(site.index);
        if (!Program().CurrentProject) wrong += "the project did not open; ";
        DropPages(*form);
        return wrong;
      },
      {0, 60});
  EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace shelltest

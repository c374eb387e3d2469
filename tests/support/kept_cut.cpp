/*
 * Builds the state of an interrupted save in two passes. The first runs the real in-place write to
 * its end while a step hook reads the copy and the record out of the page's slot. The second puts
 * both back into the slot and rewrites the page as new text followed by old. Slot, copy and page
 * belong to one resolved path, so a symbolic link leads to the same slot as its target.
 */
#include "tests/support/kept_cut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/inplace.h"
#include "platform/files/keptcopy.h"

namespace testenv {
namespace {

std::string Bytes(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool Put(const std::string& native, const std::string& bytes) {
  std::ofstream out(native, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out << bytes);
}

}  // namespace

bool LeaveCutSave(const std::string& page, const std::string& meant, size_t reached) {
  char resolved[PATH_MAX];
  if (!realpath(page.c_str(), resolved)) return false;
  const std::string old = Bytes(page);
  const std::string slot = fileio::KeptSlot(fileio::KeptFolderName(), resolved);
  std::string copy, record;
  // The slot is read at the Overwritten step because the write may have emptied it by the time it
  // returns; the hook is unset afterwards so that later saves run without it.
  fileio::SetInPlaceStepHook([&](fileio::InPlaceStep step) {
    if (step != fileio::InPlaceStep::Overwritten) return;
    copy = Bytes(slot + "/" + fileio::kKeptText);
    record = Bytes(slot + "/" + fileio::kKeptRecord);
  });
  const std::string_view held = meant;
  const std::string native = resolved;
  const int folder =
      open(native.substr(0, native.rfind('/') + 1).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const bool saved =
      folder >= 0 && fileio::WriteInPlace(
                         folder, native.substr(native.rfind('/') + 1), 0644, false,
                         static_cast<long long>(meant.size()), [](int) { return false; },
                         fileio::ShownToOthers::Refused, &held);
  if (folder >= 0) close(folder);
  fileio::SetInPlaceStepHook({});
  // An empty record also covers a write that never came to the hooked step, even when the old page
  // was empty.
  if (!saved || copy != old || record.empty()) return false;
  // Back to the kill: the slot as the write left it, and the page cut where the write got.
  std::error_code error;
  std::filesystem::create_directories(slot, error);
  // Climbs from the slot one folder at a time and stops at the kept folder itself, whose mode
  // stays as it is.
  for (std::string dir = slot; dir.size() > fileio::KeptFolderName().size();
       dir.resize(dir.rfind('/')))
    chmod(dir.c_str(), 0700);
  if (!Put(slot + "/" + fileio::kKeptText, copy) || !Put(slot + "/" + fileio::kKeptRecord, record))
    return false;
  // With old "abcdef", meant "XYZW" and reached 2 this gives "XYcdef"; once reached is at or past
  // the old length, no old text follows.
  const std::string cut =
      meant.substr(0, reached) + (reached < old.size() ? old.substr(reached) : "");
  // Opened without truncation and written in place, so the page stays the same file; ftruncate
  // then drops what the finished save left beyond the cut text.
  const int fd = open(resolved, O_WRONLY | O_CLOEXEC);
  const bool ok = fd >= 0 && pwrite(fd, cut.data(), cut.size(), 0) == ssize_t(cut.size()) &&
                  ftruncate(fd, static_cast<off_t>(cut.size())) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

}  // namespace testenv

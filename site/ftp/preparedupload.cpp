/*
 * Prepares the bytes of an opened local file for sending. When a setting asks for it and the file
 * is not binary, they are copied into a temporary folder, and the copy goes through include
 * expansion, then compaction, then the change to the server's code page. The finished copy is
 * opened as FCopy, which File() prefers to the source.
 */
#include "site/ftp/preparedupload.h"

#include <QCoreApplication>
#include <cerrno>
#include <functional>
#include <stdexcept>

#include "platform/files/binaryfile.h"
#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "site/common/tempdownload.h"
#include "site/ftp/preparepasses.h"
#include "site/ftp/uploadcharset.h"

namespace {

std::runtime_error PrepareError(const std::string& file) {
  return std::runtime_error("Не удалось подготовить файл "_w + files::ShownPathText(file));
}

std::string ReadText(const std::string& file) {
  std::string text;
  if (!ReadFileBytes(file, text)) throw PrepareError(file);
  return text;
}

// f has the whole old text before the write begins, so the file can be rewritten in place.
void RewriteText(const std::string& file, const std::function<std::string(const std::string&)>& f) {
  if (!WriteFileBytes(file, f(ReadText(file)))) throw PrepareError(file);
}

}  // namespace

TPreparedUpload::TPreparedUpload(TOpenedFile source, const TUnit& unit,
                                 const TDecoration& decoration)
    : FSource(std::move(source)) {
  // Read from the member, because the parameter has already been moved from.
  const std::string& localFile = FSource.Name();
  const TSysUser* user = Program().SysUser;
  const bool preProcess = user && user->PreProcess > 0;
  const bool compress = user && user->CompressHTML > 0;
  // One request out of the four is enough. Returning here leaves FCopy closed, so File() gives
  // FSource.
  if (!(decoration.AddCharset == 2 || decoration.ConvertOnFtp || preProcess || compress) ||
      IsBinaryFile(FSource))
    return;
  // Cleared so that an older error is not reported as the cause; EIO stands in when none is set.
  errno = 0;
  FDir = std::make_unique<QTemporaryDir>();
  if (!FDir->isValid()) throw std::runtime_error(TempFolderFailureText(errno != 0 ? errno : EIO));
  const std::string folder = files::FromNative(FDir->path().toStdString());
  const std::string copy = folder + "\\" + ExtractFileName(localFile) + ".~ftp";
  std::string bytes;
  if (!files::ReadOpened(FSource, bytes) || !WriteOwnFileBytes(copy, bytes))
    throw PrepareError(localFile);
  const int type = unit.UnitType.TypeId;
  // The script gets the original's name and owner: relative includes start from the page's folder,
  // and the copy's owner would be the current user.
  if (preProcess)
    ExpandServerIncludes(copy, localFile, unit.RootIndex, unit.Index, FSource.Info().st_uid);
  if (compress && type == 0) CompactHTMLFile(copy);
  if (unit.UnitType.IsText()) {
    const bool html = type == 0;
    RewriteText(copy, [&](const std::string& text) {
      return PageForServer(text, UploadCodePage(decoration), html, decoration.AddCharset == 2,
                           decoration.CodePageName);
    });
  }
  // The copy is opened in the private folder as any file that is sent.
  TOpenedFile privateFolder;
  std::string why;
  if (!files::OpenFolder(folder, privateFolder, why) ||
      !files::OpenBeneath(privateFolder, copy, FCopy, why))
    throw std::runtime_error("Не удалось подготовить файл "_w + files::ShownPathText(localFile) +
                             ": " + why);
  QCoreApplication::processEvents();
}

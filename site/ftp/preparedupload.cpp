#include "site/ftp/preparedupload.h"

#include <QCoreApplication>
#include <cerrno>
#include <functional>
#include <stdexcept>

#include "platform/binaryfile.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/text/codepage.h"
#include "project/text/pageencoding.h"
#include "site/common/tempdownload.h"
#include "site/ftp/preparepasses.h"

namespace {

std::runtime_error PrepareError(const std::string& file) {
  return std::runtime_error("Не удалось подготовить файл "_w + files::ShownPathText(file));
}

std::string ReadText(const std::string& file) {
  std::string text;
  if (!ReadFileBytes(file, text)) throw PrepareError(file);
  return text;
}

void RewriteText(const std::string& file, const std::function<std::string(const std::string&)>& f) {
  if (!WriteFileBytes(file, f(ReadText(file)))) throw PrepareError(file);
}

}  // namespace

TPreparedUpload::TPreparedUpload(const std::string& localFile, const TUnit& unit,
                                 const TDecoration& decoration)
    : FPath(localFile) {
  const TSysUser* user = Program().SysUser;
  const bool preProcess = user && user->PreProcess > 0;
  const bool compress = user && user->CompressHTML > 0;
  if (!(decoration.AddCharset == 2 || decoration.ConvertOnFtp || preProcess || compress) ||
      IsBinaryFile(localFile))
    return;
  errno = 0;
  FDir = std::make_unique<QTemporaryDir>();
  if (!FDir->isValid()) throw std::runtime_error(TempFolderFailureText(errno != 0 ? errno : EIO));
  const std::string copy =
      files::FromNative(FDir->path().toStdString()) + "\\" + ExtractFileName(localFile) + ".~ftp";
  if (!CopyFile(localFile, copy, false)) throw PrepareError(localFile);
  FPath = copy;
  const int type = unit.UnitType.TypeId;
  if (preProcess) ExpandServerIncludes(copy, localFile, unit.RootIndex, unit.Index);
  if (compress && type == 0) CompactHTMLFile(copy);
  // A UTF-8 page goes in its own encoding: it is no Windows-1251 text to convert, and it names
  // its charset itself.
  if (HoldsUtf8(ReadText(copy))) return;
  if (decoration.AddCharset == 2 && type == 0)
    RewriteText(copy, [&](const std::string& text) {
      return AddCharsetDeclaration(text, decoration.CodePageName);
    });
  if (decoration.ConvertOnFtp && unit.UnitType.IsText()) {
    RewriteText(copy, [&](const std::string& bytes) {
      // A Windows-1251 page for a server that wants UTF-8 goes as its text.
      return decoration.CodePage == cpUtf8 ? wintext::FromCp1251(bytes)
                                           : ConvertCodePage(bytes, -decoration.CodePage);
    });
    QCoreApplication::processEvents();
  }
}

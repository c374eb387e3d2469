#include "site/ftp/preparedupload.h"

#include <QCoreApplication>
#include <functional>
#include <stdexcept>

#include "platform/binaryfile.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/text/codepage.h"
#include "site/ftp/preparepasses.h"

namespace {

void RewriteText(const std::string& file, const std::function<std::string(const std::string&)>& f) {
  std::string text;
  if (!ReadFileBytes(file, text) || !WriteFileBytes(file, f(text)))
    throw std::runtime_error("Не удалось подготовить файл "_w + files::ShownPathText(file));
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
  FDir = std::make_unique<QTemporaryDir>();
  const std::string copy =
      files::FromNative(FDir->path().toStdString()) + "\\" + ExtractFileName(localFile) + ".~ftp";
  if (!FDir->isValid() || !CopyFile(localFile, copy, false))
    throw std::runtime_error("Не удалось подготовить файл "_w + files::ShownPathText(localFile));
  FPath = copy;
  const int type = unit.UnitType.TypeId;
  if (preProcess) ExpandServerIncludes(copy, localFile, unit.RootIndex, unit.Index);
  if (compress && type == 0) CompactHTMLFile(copy);
  if (decoration.AddCharset == 2 && type == 0)
    RewriteText(copy, [&](const std::string& text) {
      return AddCharsetDeclaration(text, decoration.CodePageName);
    });
  if (decoration.ConvertOnFtp && unit.UnitType.IsText()) {
    RewriteText(
        copy, [&](const std::string& text) { return ConvertCodePage(text, -decoration.CodePage); });
    QCoreApplication::processEvents();
  }
}

#include "project/model/projectlink.h"

#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"

std::string NewLinkAtProjectFile(const TProject& project) {
  const std::string link = files::LinkTextOf(project.FileName);
  if (link.empty() || link == project.LinkSeen) return {};
  std::string file, owner;
  if (!files::LinkedFileOf(project.FileName, file, owner))
    return "ссылка на "_w + files::ShownPathText(files::FromNative(link)) + " (такого файла нет)"_w;
  return "ссылка на файл "_w + files::ShownPathText(file) + " пользователя "_w + owner;
}

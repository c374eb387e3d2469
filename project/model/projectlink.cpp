#include "project/model/projectlink.h"

#include "platform/files.h"
#include "platform/strangerat.h"
#include "project/model/projectmodel.h"

std::string StrangerAtProjectFile(const TProject& project) {
  return files::StrangerAtName(project.FileName, &project.NameSeen);
}

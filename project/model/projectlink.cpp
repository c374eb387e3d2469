/*
 * Hands the project's file name and its remembered NameSeen to the platform's check.
 */
#include "project/model/projectlink.h"

#include "platform/files/files.h"
#include "platform/files/strangerat.h"
#include "project/model/projectmodel.h"

std::string StrangerAtProjectFile(const TProject& project) {
  return files::StrangerAtName(project.FileName, &project.NameSeen);
}

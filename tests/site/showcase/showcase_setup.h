#pragma once
// What every showcase program sets up before its dialog: the program's data folder, the owner's
// file types and, with a third argument "ru", the Russian language file. The first argument names
// the dialog, the second its page.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/tags/languagefile.h"

class ShowcaseSetup {
 public:
  ShowcaseSetup(int argc, char** argv, const char* defaultKind)
      : kind(argc > 1 ? argv[1] : defaultKind), page(argc > 2 ? std::atoi(argv[2]) : 0) {
    files::SetProgramDir(files::FromNative(BP_SOURCE_DIR "/data/"));
    owner_.FilesOpt.Load(TAppOnwer::FileTypesFile());
    Program().AppOnwer = &owner_;
    if (argc > 3 && std::string(argv[3]) == "ru") {
      russian_ = OpenLanguageFile("Russian.ini");
      Program().LanguageIni = russian_.get();
    }
  }

  const std::string kind;
  const int page;

 private:
  TAppOnwer owner_;
  std::unique_ptr<TMemIniFile> russian_;
};

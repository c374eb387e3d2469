/*
 * Holds the fixed tables that say where commands appear: menus, toolbars, popups and the
 * editor-mode box. A table is built at the first call of its function and handed out by reference
 * from then on. The tables refer to one another and to the commands by plain strings, so an id or
 * path has to be spelled the same wherever it occurs, ampersands included.
 */
#include "shell/commands/commandlayout.h"

#include "platform/text/wintext.h"

// Path is the key, Caption the text shown; they may differ, as for "Format/Keyboard Layout". A
// parent must stand before its sub-menus, because the menu builder looks it up by the path up to
// the last slash. Two sub-menus after the same command keep their order here: behind OpenFromWebFM
// come the recent projects, then the recent files.
const std::vector<TMenuDef>& MenuTable() {
  static const std::vector<TMenuDef> menus = {
      {"File", "&File", "FileMPM"},
      {"File/Open &Recent Projects", "Open &Recent Projects", "RescentProjectList",
       "OpenFromWebFM"},
      {"File/Open &Recent Files", "Open &Recent Files", "RescentFileList", "OpenFromWebFM"},
      {"File/Send &To", "Send &To", "SendToSM", "Sendfile1"},
      {"Edit", "&Edit", "EditMPM"},
      {"View", "&View", "ViewMPM"},
      {"View/Toolbars", "&Toolbars", "ToolbarsSM"},
      {"Project", "&Project", "ProjectMPM"},
      {"Project/&New", "&New", "ProjNewSM"},
      {"Project/&Add to Project", "&Add to Project", "ProjAddSM"},
      {"Tags", "&Tags", "CommandMPM2"},
      {"Insert", "&Insert", "InsertMPM"},
      {"Format", "F&ormat", "FormatMPM"},
      {"Format/&Text Conversion", "&Text Conversion", "TextConvSM"},
      {"Format/&Charset Conversion", "&Charset Conversion", "CharsetSM"},
      {"Format/Keyboard Layout", "&Исправление раскладки"_w, "QwertySM"},
      {"Format/&Editor Mode", "&Editor Mode", "EditorModeSM"},
      {"Format/Editor &Style", "Editor &Style", "EditorStylesFSM"},
      {"Tools", "&Tools", "ToolsMPM"},
      {"Tools/&Browse with", "&Browse with", "RunToolsSM"},
      {"Tools/&Run with", "&Run with", "RunToolsSM2"},
      {"Help", "&Help", "HelpMPM"},
  };
  return menus;
}

// The menu builder leaves the separator out when the menu is still empty, so an id here may also
// be its menu's first entry.
const std::set<std::string>& MenuGroupStarts() {
  static const std::set<std::string> starts = {
      "OpenFileM",        "SaveFileM", "CloseFileM",       "PrintFileM",
      "SaveAsTemplFileM", "CopyEditM", "FindReplaceEditM", "WWBtn"};
  return starts;
}

// The values after the items are Left, WholeRow and Row. Bars may share a row number: Edit Bar and
// Tools both start on row 3. Channel is docked left and leaves Row at 0.
const std::vector<TBarDef>& BarTable() {
  static const std::vector<TBarDef> bars = {
      {"Tags Bar", "Tags Palette", {}, false, true, 1},
      {"File Bar",
       "File",
       {"NewBlankFM", "OpenFileM", "SaveFileM", "SaveAllFileM", "CloseFileM", "PrintFileM",
        "Propertyes1"},
       false,
       false,
       2},
      {"Edit Bar", "Edit", {"AddIndentBtn", "UnIndentBtn", "WWBtn", "HLComboDX"}, false, false, 3},
      {"Project Bar",
       "Project",
       {"OpenProjectFileM", "SaveProjM", "CloseProjM", "NewProjectUnit1", "Sendfile1", "Send1"},
       false,
       false,
       4},
      {"Browse Bar", "Browse", {}, false, false, 5},
      {"Run Bar", "Run", {}, false, false, 5},
      {"Channel", "Channel", {"HelpcontextM"}, true},
      {"Format", "Format", {"Format/&Editor Mode", "Format/Editor &Style"}, false, false, 5},
      {"Tools", "Tools", {"OptionsToolsM", "ValidateM"}, false, false, 3},
      {"Help", "Help", {"ContentsHelpM", "HelpcontextM"}, false, false, 5},
      {"View",
       "View",
       {"ShowGutterBtn", "ShowLineNumbersBtn", "ShowHiddenCharBtn"},
       false,
       false,
       6},
  };
  return bars;
}

const std::vector<std::string>& PagesPopupItems() {
  static const std::vector<std::string> items = {
      "CloseFile2CM", "SaveFileM", "SaveAsFileM",  "PrintFileM", "-",
      "Propertyes1",  "-",         "SwapTabPosBtn"};
  return items;
}

// The two "Tools/" entries are paths of menu-bar menus, shared with this popup; ProjPopAddSM and
// ProjPopInsertSM are looked up in PopupSubmenus.
const std::vector<std::string>& TreePopupItems() {
  static const std::vector<std::string> items = {"NewUnit1",           "NewDirM",
                                                 "RemoveUnit1",        "Removefolder1",
                                                 "AddMirrorM",         "RemoveRoot1",
                                                 "DelMirrorM",         "ProjPopAddSM",
                                                 "ProjPopInsertSM",    "-",
                                                 "UnitInfo1",          "-",
                                                 "RootPropM",          "-",
                                                 "ModMirrorM",         "-",
                                                 "Tools/&Browse with", "Tools/&Run with",
                                                 "FTPConnect",         "-",
                                                 "Sortnode1"};
  return items;
}

const std::vector<std::string>& EditPopupItems() {
  static const std::vector<std::string> items = {
      "CopyEditM", "PasteEditM", "CutEditM",  "DeleteEditM", "SelectAllEditM",  "-", "CloseFile2CM",
      "-",         "NextPage1",  "Prevpage1", "-",           "FindReplaceEditM"};
  return items;
}

const std::vector<TPopupSubmenu>& PopupSubmenus() {
  static const std::vector<TPopupSubmenu> submenus = {
      {"ProjPopAddSM", "&Add to Project", {"AddUnit1", "Importdirectory1"}},
      {"ProjPopInsertSM",
       "&Insert",
       {"InsertURL1", "InsFullURLTM", "Createlink1", "Insertimage1", "InsertStyle1"}},
  };
  return submenus;
}

// The order counts: the box's picture list is indexed by entry, so a new mode needs its picture at
// the same index.
const std::vector<std::string>& EditorModeItems() {
  static const std::vector<std::string> items = {"Текст"_w,   "HTML", "CSS",   "JavaScript",
                                                 "VB Script", "PHP",  "Perl",  "Java",
                                                 "SQL",       "C++",  "Pascal"};
  return items;
}

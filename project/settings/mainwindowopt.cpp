/*
 * Stores the window layout as one string by walking a table of member pointers, so that writing,
 * reading and copying share one field order. The position in that table is the stored format:
 * moving an entry would give stored values to the wrong fields. Loading lays what the string holds
 * over the present values, and saving first refreshes the pane sizes from the live window, if
 * there is one.
 */
#include "project/settings/mainwindowopt.h"

#include <charconv>
#include <variant>
#include <vector>

#include "platform/settings/inifile.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/storedtext.h"
#include "project/text/textroutines.h"

namespace {

constexpr char kSeparator = '\x7f';
constexpr const char* kKey = "MainWindowOpt";
// Assign copies the values before this stored position.
constexpr int kAssignedCount = 23;

using Field = std::variant<int TMainWindowOpt::*, bool TMainWindowOpt::*>;
using M = TMainWindowOpt;
// The 29 values in stored order.
const Field kFields[TMainWindowOpt::kValueCount] = {
    &M::ToolbarALeft,     &M::ToolbarBLeft,     &M::ToolbarCLeft,        &M::ToolbarDLeft,
    &M::ToolbarELeft,     &M::ToolbarATop,      &M::ToolbarBTop,         &M::ToolbarCTop,
    &M::ToolbarDTop,      &M::ToolbarETop,      &M::ShowProjectToolsBar, &M::ShowBrowseToolsBar,
    &M::ShowFileToolsBar, &M::ShowEditToolsBar, &M::ShowDebugWindow,     &M::ShowStatusBar,
    &M::ShowImagePreview, &M::NavPaneWidth,     &M::ImagePanelHeight,    &M::XPLook,
    &M::ShowPaletteBar,   &M::ShowClipsWindow,  &M::ShowRunBar,          &M::ShowChannelBar,
    &M::SwapFileTabs,     &M::ShowFormatBar,    &M::ShowToolsBar,        &M::ShowHelpBar,
    &M::ShowViewBar,
};

// Leaves out unchanged when the text is not a decimal number.
void ParseInt(const std::string& text, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) out = value;
}

}  // namespace

void TMainWindowOpt::Assign(const TMainWindowOpt& source) {
  // The six values from ShowChannelBar on keep this object's own settings.
  for (int i = 0; i < kAssignedCount; ++i)
    std::visit([&](auto field) { this->*field = source.*field; }, kFields[i]);
}

std::string TMainWindowOpt::StoredForm() const {
  std::string text;
  for (const Field& f : kFields) {
    if (auto intField = std::get_if<int M::*>(&f))
      text += std::to_string(this->**intField);
    else
      text += this->*std::get<bool M::*>(f) ? "1" : "0";
    text += kSeparator;
  }
  return text;
}

void TMainWindowOpt::SetStoredForm(std::string_view text) {
  std::vector<std::string> pieces = SplitToList(text, std::string_view(&kSeparator, 1));
  // Fields without a piece keep their values, so a string with fewer values still loads, and
  // pieces beyond the 29 fields are ignored. A bool is off only for "0"; other text turns it on.
  for (int i = 0; i < kValueCount && i < static_cast<int>(pieces.size()); ++i) {
    if (auto intField = std::get_if<int M::*>(&kFields[i]))
      ParseInt(pieces[i], this->**intField);
    else
      this->*std::get<bool M::*>(kFields[i]) = pieces[i] != "0";
  }
}

void TMainWindowOpt::LoadFromIni(const TMemIniFile& ini, std::string_view section) {
  SetStoredForm(ReadProfileText(ini, section, kKey, ""));
}

void TMainWindowOpt::SaveToIni(TMemIniFile& ini, std::string_view section) {
  if (IMainWindow* window = Program().MainWindow) {
    // A width of 2 or less keeps the one already held: with 160 held and a pane 0 wide, 160 is
    // saved.
    if (window->NavPaneWidth() > 2) NavPaneWidth = window->NavPaneWidth();
    ImagePanelHeight = window->ImagePanelHeight();
  }
  ini.WriteString(section, kKey, StoredForm());
}

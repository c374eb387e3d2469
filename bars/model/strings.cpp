/*
 * Holds the source texts of the bar framework in one table indexed by TBarString. A caller's id
 * picks the source text, which is then passed to the localization lookup, and the overload with a
 * name fills that name into the localized result. The table is constant, so the only thing to keep
 * right is its order against the enumeration.
 */
#include "bars/model/strings.h"

#include <QCoreApplication>

#include "look/resstrings.h"
#include "platform/text/wintext.h"

namespace {

// In the order of TBarString; spaces inside the texts belong to them.
constexpr const char* kTexts[] = {
    "Personalized Menus and Toolbars  ",
    "Me&nus show recently used commands first",
    "Show f&ull menus after a short delay",
    "&Reset my usage data",
    "Other  ",
    "&Large icons",
    "Show Tool&Tips on toolbars",
    "Show s&hortcut keys in ToolTips",
    "&Menu animations:",
    "(None)",
    "Random",
    "Unfold",
    "Slide",
    "Fade",
    "Description  ",
    "Custom ",
    "... modify",
    " Toolbars ",
    " Commands ",
    " Options ",
    "Toolb&ars:",
    "&New...",
    "R&ename...",
    "&Delete",
    "&Reset...",
    "Close",
    "Customize",
    "Cate&gories:",
    "Comman&ds:",
    "Are you sure you want to delete the '%s' toolbar?",
    "A toolbar named '%s' already exists. Type another name.",
    "Are you sure you want to reset the changes made to the '%s' toolbar?",
    "This will delete the record of the commands you've used in this application and restore the "
    "default set of visible commands to the menus and toolbars. It will not undo any explicit "
    "customizations.   Are you sure you want to proceed?",
    "Add...",
    "Rename...",
    "Delete",
    "Clear",
    "Visible",
    "SubMenu Editor...",
    "Insert...",
    "Move Up",
    "Move Down",
    "Are you sure you want to delete the '%s' category?",
    "Are you sure you want to delete all commands in the '%s' category?",
    "Add Category",
    "Insert Category",
    "Rename Category",
    "Add Toolbar",
    "Rename Toolbar",
    "&Category name:",
    "&Toolbar name:",
    "Quillrack SubMenu Editor",
    "OK",
    "Cancel",
    "&Caption:",
    "Defa&ult style",
    "&Text Only (Always)",
    "Text &Only (in Menus)",
    "Image &and Text",
    "Begin a &Group",
    "&Visible",
    "&Most recently used",
    "Add &SubItem",
    "Add &Button",
    "Add &Item",
    "Delete Bar",
    "&Reset",
    "&Delete",
    "&Name:",
    "A command name cannot be blank. Please enter a name.",
    "Default",
    "&Add or Remove Buttons",
    "&Reset Toolbar",
    "&Customize...",
    "More Buttons",
    "Expand (Ctrl-Down)",
    "Drag to make this menu float",
    "A Form should contain only a single TbxBarManager",
    "TbxBarManager should have as its Owner - TForm (TCustomForm)",
    "You cannot create recursive groups",
    "There are no TbxBarManagers available",
    "You cannot create recursive subitems",
    "Black",
    "Maroon",
    "Green",
    "Olive",
    "Navy",
    "Purple",
    "Teal",
    "Gray",
    "Silver",
    "Red",
    "Lime",
    "Yellow",
    "Blue",
    "Fuchsia",
    "Aqua",
    "White",
    "(automatic)",
    "(custom)",
    "Today",
    "Clear",
    "Select the date",
    "OK",
    "Cancel",
    "Select item",
    "Select item",
    "The place for the ",
    "You cannot assign the same control to more than one TbxBarControlContainerItem.",
};
// Catches a text added or removed without its id, but not two texts in swapped places: those
// compile and show the wrong words.
static_assert(std::size(kTexts) == static_cast<size_t>(TBarString::Count));

}  // namespace

// The id is used as an index without a check, so it must be a real text id; TBarString::Count
// would read one past the end.
const char* BarStringSource(TBarString id) { return kTexts[static_cast<int>(id)]; }

// The lookup receives the source text and not the id, so ids with equal texts, such as the two
// "Cancel" entries, ask for the same translation.
std::string BarString(TBarString id) { return LoadLocalizedResString(BarStringSource(id)); }

std::string BarString(TBarString id, const std::string& name) {
  std::string text = BarString(id);
  // The placeholder is searched for after localization, so a translation may move it within the
  // sentence. Only the first one is replaced, and a text without one comes back unchanged. The
  // name goes in literally, so a percent sign in it has no effect: "Main" gives "... delete the
  // 'Main' toolbar?".
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

std::string ApplicationTitle() { return wintext::FromQt(QCoreApplication::applicationName()); }

/*
 * Declares the main window's commands, menus, toolbars and popups in a bar manager from the
 * program's tables. BuildCommandDesign sets the look and pictures, then runs a temporary
 * TDesigner. Its steps share one map of items, filled by the commands first and then the menus and
 * lists, from which the later steps take what they link. The same item can so stand in a menu, on
 * a bar and in a popup. The categories come before everything else, since each item is given the
 * index of its own.
 */
#include "shell/commands/commanddesign.h"

#include <QKeySequence>
#include <QWidget>
#include <algorithm>
#include <map>

#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/listitem.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/fontnamecombo.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/staticitem.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"
#include "shell/commands/commandimages.h"
#include "shell/commands/commandlayout.h"
#include "shell/commands/commandtable.h"
#include "shell/pictures.h"

namespace {

// The categories in the order the customizing dialog lists them.
const char* const kCategories[] = {"File",  "Edit",         "View",        "Toolbars", "Project",
                                   "Tags",  "Format",       "Editor Mode", "Tools",    "Help",
                                   "Pages", "Project Tree", "Insert"};

bool Lists(const std::vector<std::string>& items, const std::string& id) {
  return std::find(items.begin(), items.end(), id) != items.end();
}

// The category of a menu path or of a command: its menu's, the Toolbars and Editor Mode
// sub-menus apart; a command in no menu goes with the popup that offers it.
std::string CategoryOf(const std::string& menu, const std::string& id = "") {
  if (menu == "View/Toolbars") return "Toolbars";
  if (menu == "Format/&Editor Mode") return "Editor Mode";
  // Takes the part before the first slash, so "File/Open &Recent Files" gives "File"; a path
  // without a slash is taken whole.
  if (!menu.empty()) return menu.substr(0, menu.find('/'));
  if (Lists(TreePopupItems(), id)) return "Project Tree";
  for (const TPopupSubmenu& submenu : PopupSubmenus())
    if (Lists(submenu.Items, id)) return "Project Tree";
  if (Lists(PagesPopupItems(), id) || Lists(EditPopupItems(), id)) return "Pages";
  return "Tools";
}

template <class Item>
Item* Declare(TbxBarManager& manager, const std::string& name, const std::string& caption,
              int category) {
  auto* item = new Item(manager.OwnerForm());
  item->setObjectName(QString::fromStdString(name));
  item->SetCaption(caption);
  item->SetCategory(category);
  return item;
}

// Used for a single run of Build. Only the map goes with it; the items it declared remain.
class TDesigner {
 public:
  explicit TDesigner(TbxBarManager& manager) : manager_(manager) {}

  // The order matters: categories are looked up by index while items are declared, menus and
  // toolbars link commands, and popups may also link whole menus.
  void Build() {
    for (const char* category : kCategories) manager_.Categories().Add(category);
    DeclareCommands();
    DeclareMenus();
    DeclareToolbars();
    popupOwner_ = manager_.OwnerForm();
    DeclarePopup(kPagesPopup, PagesPopupItems());
    DeclarePopup(kTreePopup, TreePopupItems());
    DeclarePopup(kEditPopup, EditPopupItems());
  }

 private:
  int Category(const std::string& name) const { return manager_.Categories().IndexOf(name); }

  void DeclareCommands() {
    for (const TCommandDef& command : CommandTable()) {
      auto* button = Declare<TbxBarButton>(manager_, command.Id, command.Caption,
                                           Category(CategoryOf(command.Menu, command.Id)));
      button->SetHint(command.Hint);
      button->SetShortCut(CommandShortCut(command.Shortcut));
      button->SetImageIndex(command.Image);
      if (command.Checkable) button->SetButtonStyle(bsChecked);
      items_[command.Id] = button;
    }
  }

  // Null for an unknown key and also for one that names a button or list. The callers use the
  // result unchecked, so a path they pass must have been declared from the menu table.
  TCustombxBarSubItem* SubItem(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : dynamic_cast<TCustombxBarSubItem*>(it->second);
  }

  void DeclareMenus() {
    // Equal keys keep their order of insertion, so sub-menus that follow the same command appear
    // in table order.
    std::multimap<std::string, TCustombxBarSubItem*> following;  // by the command they follow
    std::vector<TCustombxBarSubItem*> tops;
    for (const TMenuDef& def : MenuTable()) {
      auto* menu =
          Declare<TbxBarSubItem>(manager_, def.Id, def.Caption, Category(CategoryOf(def.Path)));
      items_[def.Path] = menu;
      const size_t slash = def.Path.rfind('/');
      // A path without a slash is a menu of the main bar. A sub-menu with no command to follow is
      // linked at once and so stands before its parent's commands; the parent's row must come
      // earlier in the table. The others wait in the multimap until their command is linked.
      if (slash == std::string::npos)
        tops.push_back(menu);
      else if (def.After.empty())
        SubItem(def.Path.substr(0, slash))->ItemLinks().AddItem(menu);
      else
        following.emplace(def.After, menu);
    }
    // The place of a DeclareList call decides the list's place in its menu: these two lists come
    // before the commands of their menus, the FTP servers after them.
    DeclareList(kRecentProjectsList, "File/Open &Recent Projects");
    DeclareList(kRecentFilesList, "File/Open &Recent Files");
    for (const TCommandDef& command : CommandTable()) {
      if (command.Menu.empty()) continue;
      TbxBarItemLinks& links = SubItem(command.Menu)->ItemLinks();
      TbxBarItemLink* link = links.AddItem(items_.at(command.Id));
      link->SetBeginGroup(MenuGroupStarts().count(command.Id) > 0);
      // The waiting sub-menus go in directly behind the command just linked.
      const auto [first, last] = following.equal_range(command.Id);
      for (auto it = first; it != last; ++it) links.AddItem(it->second);
    }
    DeclareList(kFtpServersList, "File/Send &To");
    DeclareStyleBoxes();
    TbxBar* main = manager_.Bars().Add();
    main->SetName(kMainMenuBar);
    main->SetCaption(kMainMenuBar);
    main->SetIsMainMenu(true);
    // Linked in table order, which is the order of the menus across the bar.
    for (TCustombxBarSubItem* top : tops) main->ItemLinks().AddItem(top);
    main->SetDockingStyle(dsTop);
    main->SetVisible(true);
  }

  void DeclareList(const char* name, const std::string& menu) {
    auto* list = Declare<TbxBarListItem>(manager_, name, "", SubItem(menu)->Category());
    list->ShowNumbers = false;
    SubItem(menu)->ItemLinks().AddItem(list);
    items_[name] = list;
  }

  // The colour boxes offer the automatic colour (the background's is the window's) and the
  // custom-colour button; the font box lists the installed families.
  void DeclareStyleBoxes() {
    TCustombxBarSubItem* style = SubItem("Format/Editor &Style");
    const int category = style->Category();
    auto* background = Declare<TbxBarColorCombo>(manager_, kBackgroundBox, "Background:", category);
    background->SetAutoColor(clWindow);
    auto* foreground = Declare<TbxBarColorCombo>(manager_, kForegroundBox, "Foreground:", category);
    for (TbxBarColorCombo* box : {background, foreground}) {
      box->SetWidth(100);
      box->SetShowAutoColor(true);
      box->SetShowCustomColorButton(true);
    }
    auto* font = Declare<TbxBarFontNameCombo>(manager_, kFontBox, "Font:", category);
    // The element type is written out because the pointers are of two classes and a plain list
    // would not compile.
    for (TbxBarEdit* box : std::initializer_list<TbxBarEdit*>{background, foreground, font}) {
      box->SetShowCaption(true);
      style->ItemLinks().AddItem(box);
    }
  }

  // The editor modes with their pictures.
  TbxBarImageCombo* DeclareEditorModeBox() {
    auto* box =
        Declare<TbxBarImageCombo>(manager_, kEditorModeBox, "Editor Mode", Category("Editor Mode"));
    box->SetItems(EditorModeItems());
    box->DropDownCount = static_cast<int>(EditorModeItems().size());
    box->SetImages(MakeEditorModeImages(box));
    // Picture n goes to mode n, so the pictures must be in the order of EditorModeItems.
    for (int item = 0; item < kEditorModePictureCount; ++item) box->SetImageIndexes(item, item);
    return box;
  }

  // The top dock's rows at the first start are the table's, the bars of a row in its order.
  void DeclareToolbars() {
    // Counts on over all bars and is not reset for a new row. Only the rising order counts: bars
    // numbered 2 and 3 in one row still stand in table order.
    int place = 0;
    for (const TBarDef& def : BarTable()) {
      TbxBar* bar = manager_.Bars().Add();
      bar->SetName(def.Name);
      bar->SetCaption(def.Caption);
      for (const std::string& id : def.Items) {
        if (id == kEditorModeBox) {
          // The box's label: a static caption, never hot, read as text.
          auto* label = Declare<TbxBarStatic>(manager_, "HLComboLbl",
                                              "Editor Mode:", Category("Editor Mode"));
          bar->ItemLinks().AddItem(label);
          bar->ItemLinks().AddItem(DeclareEditorModeBox());
        } else {
          // at() throws for an id not declared before, so a bar's items must name commands, menu
          // paths or lists already in the map.
          bar->ItemLinks().AddItem(items_.at(id));
        }
      }
      bar->SetWholeRow(def.WholeRow);
      bar->SetDockingStyle(def.Left ? dsLeft : dsTop);
      bar->SetRow(def.Row);
      bar->SetDockedLeft(place++);
      // A bar without items starts hidden.
      bar->SetVisible(!def.Items.empty());
    }
  }

  // Items are command ids, "-" for a group start, popup sub-menu ids or shared menu paths.
  void FillPopupLinks(TbxBarItemLinks& links, const std::vector<std::string>& items) {
    // Stays set until an item is really linked. With "-", an unknown id and then a known one, the
    // group starts at the known one; repeated dashes start one group, and a dash at the end has no
    // effect.
    bool group = false;
    for (const std::string& id : items) {
      if (id == "-") {
        group = true;
        continue;
      }
      TbxBarItem* item = nullptr;
      // The map comes first, so a sub-menu built for one popup is shared by the next instead of
      // being declared twice.
      if (auto it = items_.find(id); it != items_.end()) {
        item = it->second;
      } else {
        for (const TPopupSubmenu& def : PopupSubmenus()) {
          if (def.Id != id) continue;
          auto* sub =
              Declare<TbxBarSubItem>(manager_, def.Id, def.Caption, Category("Project Tree"));
          // Fills the sub-menu by the same rules, nested ones included. It enters the map only
          // afterwards, so the table must not let a sub-menu contain itself, directly or through
          // another.
          FillPopupLinks(sub->ItemLinks(), def.Items);
          items_[def.Id] = item = sub;
        }
      }
      // An id found in neither place is passed over, and a pending group start is kept for the
      // next item.
      if (!item) continue;
      links.AddItem(item)->SetBeginGroup(group);
      group = false;
    }
  }

  void DeclarePopup(const char* name, const std::vector<std::string>& items) {
    auto* popup = new TbxBarPopupMenu(popupOwner_, &manager_);
    popup->setObjectName(name);
    FillPopupLinks(popup->ItemLinks(), items);
  }

  TbxBarManager& manager_;
  // Set in Build before the first popup is declared; null until then.
  QObject* popupOwner_ = nullptr;
  std::map<std::string, TbxBarItem*> items_;  // by command id, menu path and list name
};

}  // namespace

// "Shift+Ctrl+S" is parsed by Qt, then its key and modifiers are turned into a virtual key and
// shift state and packed into one value. Of a sequence with several strokes only the first counts.
// Returns 0, for no short cut, when the text is empty or the key has no virtual key.
TShortCut CommandShortCut(const std::string& text) {
  const QKeySequence sequence(QString::fromLatin1(text), QKeySequence::PortableText);
  if (sequence.isEmpty()) return 0;
  const QKeyCombination combination = sequence[0];
  TKeyCode key = 0;
  if (!QtKeyToVirtualKey(combination.key(), combination.keyboardModifiers(), key)) return 0;
  return ShortCut(key, ShiftStateFromQt(combination.keyboardModifiers()));
}

// To be called once per manager, as a second run would add the categories, items and bars again.
// The manager must already have its owner form, which is handed to the image lists and items.
void BuildCommandDesign(TbxBarManager& manager) {
  manager.Options.UseF10ForMenu = false;  // F10 opens the options
  manager.Look().SetStyle(bmsFlat);
  manager.Images().SetImages(MakeCommandImages(16, manager.OwnerForm()));
  manager.Images().SetLargeImages(MakeCommandImages(32, manager.OwnerForm()));
  manager.Images().SetUseLargeImagesForLargeIcons(true);
  TDesigner(manager).Build();
}

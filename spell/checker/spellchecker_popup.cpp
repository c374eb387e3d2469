// The word popup menu: suggestions and the dictionary commands for one misspelt word.
#include <QAction>
#include <QMenu>
#include <memory>

#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"

namespace {

// Builds the menu for one word, runs it and carries out the choice. PopupForWord turns the option
// bits into items, each with a tag and a caption; a click stores both through PopupItemClick, and
// RunPopupMenu hands them back once the menu has closed. The tag then selects the action and the
// caption serves as the replacement word. A host can take over creating, filling and running the
// menu through handlers, which is why menus and items travel as untyped pointers.
constexpr int kPopupSuggestions = 0x80, kPopupIgnore = 0x40, kPopupIgnoreAll = 0x20,
              kPopupAdd = 0x10, kPopupChangeAll = 0x08, kPopupAutoCorrect = 0x04,
              kPopupDialog = 0x02;
constexpr int kMenuSuggestions = 5;

// A word's caption shows "&" as itself; a command's marks its hot key.
QString ItemCaption(const std::string& caption, int tag) {
  QString text = wintext::ToQt(caption);
  // Qt reads a single "&" as a hot key mark, so the word "R&D" is passed as "R&&D" to show
  // correctly.
  if (tag == spReplace || tag == spChangeAll || tag == spAutoCorrect)
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return text;
}

constexpr char kSeparator[] = "-";

}  // namespace

void* TSpellCheckerBase::CreatePopupMenu(QWidget* owner) {
  void* menu = nullptr;
  if (onPopupCreateMenu)
    onPopupCreateMenu(this, owner, menu);
  else
    menu = new QMenu(owner);
  return menu;
}

void* TSpellCheckerBase::AddPopupItem(void* menu, void* parent, const std::string& caption,
                                      bool enabled, bool hasChildren, int tag) {
  void* item = nullptr;
  if (onPopupAddMenuItem) {
    onPopupAddMenuItem(this, menu, parent, caption, enabled, hasChildren, tag, item);
    return item;
  }
  // A menu made by the host need not be a QMenu, so without the host's own item handler nothing
  // can be added to it.
  if (onPopupCreateMenu || !menu) return nullptr;
  // A parent is the action returned earlier for a submenu; the new item goes into the menu behind
  // that action.
  QMenu* into = parent ? static_cast<QAction*>(parent)->menu<QMenu*>() : static_cast<QMenu*>(menu);
  if (!into) return nullptr;
  QAction* action;
  if (caption == kSeparator) {
    action = into->addSeparator();
  } else if (hasChildren) {
    action = into->addMenu(wintext::ToQt(caption))->menuAction();
  } else {
    action = into->addAction(ItemCaption(caption, tag));
  }
  action->setEnabled(enabled);
  action->setData(QVariantList{tag, wintext::ToQt(caption)});
  // The lambda holds its own copy of the caption, without the doubled "&", so a chosen suggestion
  // comes back exactly as it was spelt.
  if (tag > 0)
    QObject::connect(action, &QAction::triggered, action,
                     [this, tag, caption] { PopupItemClick(tag, caption); });
  return action;
}

void TSpellCheckerBase::PopupItemClick(int tag, const std::string& caption) {
  popupTag_ = tag;
  popupCaption_ = caption;
}

void TSpellCheckerBase::RunPopupMenu(void* menu, int x, int y, int& tag, std::string& caption) {
  // The last choice is cleared first, so closing the menu without a click gives tag 0 and an empty
  // caption and not the previous result.
  popupTag_ = 0;
  popupCaption_.clear();
  tag = 0;
  caption.clear();
  if (onPopupDoMenu) {
    onPopupDoMenu(this, menu, x, y, tag, caption);
    return;
  }
  if (onPopupCreateMenu || !menu) return;
  // exec returns only when the menu has closed, so a click has already filled the two fields read
  // below.
  static_cast<QMenu*>(menu)->exec(QPoint(x, y));
  tag = popupTag_;
  caption = popupCaption_;
}

TSpellPopupOption TSpellCheckerBase::PopupForWord(QWidget* control, int options, int x, int y,
                                                  std::string& word) {
  // A second call while a menu is open, for instance from one of the handlers, gets spCancel at
  // once.
  if (word.empty() || popupBusy_) return spCancel;
  popupBusy_ = true;
  config_->EnsureLoaded();
  EnsureDictionariesReady();
  // The actions below overwrite word with the replacement, while onPopupResult needs the word as
  // it was.
  const std::string entered = word;
  const bool hostMenu = static_cast<bool>(onPopupCreateMenu);
  void* menu = CreatePopupMenu(control);
  // Frees the menu on return if it was made here; a host's menu is left to the host.
  std::unique_ptr<QMenu> ownMenu(hostMenu ? nullptr : static_cast<QMenu*>(menu));
  TSuggestionList suggestions;
  const bool custom = activeCustom_ != nullptr;
  if (options & kPopupSuggestions) {
    BuildSuggestions(word, kMenuSuggestions, suggestions);
    for (const TSuggestion& s : suggestions)
      AddPopupItem(menu, nullptr, s.word, true, false, spReplace);
    if (suggestions.empty())
      AddPopupItem(menu, nullptr, UIString(lsMnNoSuggestions), false, false, spCancel);
    AddPopupItem(menu, nullptr, kSeparator, true, false, spCancel);
  }
  if (options & kPopupIgnore)
    AddPopupItem(menu, nullptr, UIString(lsMnIgnore), true, false, spIgnore);
  if (options & kPopupIgnoreAll)
    AddPopupItem(menu, nullptr, UIString(lsMnIgnoreAll), true, false, spIgnoreAll);
  // Without an active custom dictionary there is nowhere to add the word, so the item is shown
  // greyed.
  if (options & kPopupAdd) AddPopupItem(menu, nullptr, UIString(lsMnAdd), custom, false, spAdd);
  AddPopupItem(menu, nullptr, kSeparator, true, false, spCancel);
  auto submenu = [&](TSpellLanguageString title, int tag) {
    void* parent = AddPopupItem(menu, nullptr, UIString(title), true, true, spCancel);
    for (const TSuggestion& s : suggestions) AddPopupItem(menu, parent, s.word, true, false, tag);
  };
  if ((options & kPopupChangeAll) && !suggestions.empty()) submenu(lsMnChangeAll, spChangeAll);
  if ((options & kPopupAutoCorrect) && !suggestions.empty() && custom)
    submenu(lsMnAutoCorrect, spAutoCorrect);
  if (options & kPopupDialog)
    AddPopupItem(menu, nullptr, UIString(lsMnSpelling), true, false, spDialog);

  int tag = spCancel;
  std::string caption;
  RunPopupMenu(menu, x, y, tag, caption);

  TSpellPopupOption result = spCancel;
  switch (tag) {
    case spDialog:
      result = spDialog;
      break;
    case spAutoCorrect:
      // Checked again after the menu has closed, since events handled while it was open may have
      // changed the dictionaries.
      if (activeCustom_) {
        activeCustom_->AddAutoCorrect(word, caption);
        LearnReplacement(word, caption);
        word = caption;
        result = spAutoCorrect;
      }
      break;
    case spChangeAll:
      // Goes to the internal list, unlike the auto-correct command, which stores the pair in the
      // active custom dictionary.
      internalList_.AddAutoCorrect(word, caption);
      LearnReplacement(word, caption);
      word = caption;
      result = spChangeAll;
      break;
    case spAdd:
      if (activeCustom_) {
        activeCustom_->AddIgnore(word);
        result = spAdd;
      }
      break;
    case spIgnoreAll:
      internalList_.AddIgnore(word);
      result = spIgnoreAll;
      break;
    case spIgnore:
      result = spIgnore;
      break;
    case spReplace:
      LearnReplacement(word, caption);
      word = caption;
      result = spReplace;
      break;
    // A tag without a case leaves the word as it was and the result at spCancel.
    default:
      break;
  }
  if (onPopupResult) onPopupResult(this, entered, word, result);
  popupResultListeners.Notify(this);
  // Cleared after the handler and the listeners, so a popup asked for from inside them is refused.
  popupBusy_ = false;
  return result;
}

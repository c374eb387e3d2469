// The word popup menu: suggestions and the dictionary commands for one misspelt word.
#include <QAction>
#include <QMenu>

#include "platform/wintext.h"
#include "spell/checker/spellcheckerbase.h"

namespace {

constexpr int kPopupSuggestions = 0x80, kPopupIgnore = 0x40, kPopupIgnoreAll = 0x20,
              kPopupAdd = 0x10, kPopupChangeAll = 0x08, kPopupAutoCorrect = 0x04,
              kPopupDialog = 0x02;
constexpr int kMenuSuggestions = 5;

// A word's caption shows "&" as itself; a command's marks its hot key.
QString WordCaption(const std::string& word) {
  return wintext::ToQt(word).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QAction* AddItem(QMenu* menu, const std::string& text, bool enabled, int tag, bool word = false) {
  QAction* action = menu->addAction(word ? WordCaption(text) : wintext::ToQt(text));
  action->setEnabled(enabled);
  action->setData(QVariantList{tag, wintext::ToQt(text)});
  return action;
}

}  // namespace

TSpellPopupOption TSpellCheckerBase::PopupForWord(QWidget* control, int options, int x, int y,
                                                  std::string& word) {
  if (word.empty() || popupBusy_) return spCancel;
  popupBusy_ = true;
  config_->EnsureLoaded();
  EnsureDictionariesReady();
  const std::string entered = word;
  QMenu menu(control);
  TSuggestionList suggestions;
  bool custom = activeCustom_ != nullptr;
  if (options & kPopupSuggestions) {
    BuildSuggestions(word, kMenuSuggestions, suggestions);
    for (const TSuggestion& s : suggestions) AddItem(&menu, s.word, true, spReplace, true);
    if (suggestions.empty()) AddItem(&menu, UIString(lsMnNoSuggestions), false, spCancel);
    menu.addSeparator();
  }
  if (options & kPopupIgnore) AddItem(&menu, UIString(lsMnIgnore), true, spIgnore);
  if (options & kPopupIgnoreAll) AddItem(&menu, UIString(lsMnIgnoreAll), true, spIgnoreAll);
  if (options & kPopupAdd) AddItem(&menu, UIString(lsMnAdd), custom, spAdd);
  menu.addSeparator();
  auto submenu = [&](TSpellLanguageString title, int tag) {
    QMenu* sub = menu.addMenu(wintext::ToQt(UIString(title)));
    for (const TSuggestion& s : suggestions) AddItem(sub, s.word, true, tag, true);
  };
  if ((options & kPopupChangeAll) && !suggestions.empty()) submenu(lsMnChangeAll, spChangeAll);
  if ((options & kPopupAutoCorrect) && !suggestions.empty() && custom)
    submenu(lsMnAutoCorrect, spAutoCorrect);
  if (options & kPopupDialog) AddItem(&menu, UIString(lsMnSpelling), true, spDialog);

  int tag = spCancel;
  std::string caption;
  if (onPopupDoMenu) {
    onPopupDoMenu(this, &menu, x, y, tag, caption);
  } else if (QAction* chosen = menu.exec(QPoint(x, y))) {
    QVariantList data = chosen->data().toList();
    tag = data.value(0).toInt();
    caption = wintext::FromQt(data.value(1).toString());
  }

  TSpellPopupOption result = spCancel;
  switch (tag) {
    case spDialog:
      result = spDialog;
      break;
    case spAutoCorrect:
      if (activeCustom_) {
        activeCustom_->AddAutoCorrect(word, caption);
        LearnReplacement(word, caption);
        word = caption;
        result = spAutoCorrect;
      }
      break;
    case spChangeAll:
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
    default:
      break;
  }
  if (onPopupResult) onPopupResult(this, entered, word, result);
  popupResultListeners.Notify(this);
  popupBusy_ = false;
  return result;
}

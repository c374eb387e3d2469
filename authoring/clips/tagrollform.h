#pragma once
// The text clips window: a stay-on-top tool window with HTML tags, attributes and the user's own
// clips ("clips.dat"); an entry goes into the active page at the caret or around the selection.
#include <QListWidget>
#include <QWidget>

#include "authoring/common/historyfile.h"

class QPushButton;
class QTabWidget;

// The custom list: takes text dragged from an editor page (one line only) as a new clip.
class TClipDropList : public QListWidget {
 public:
  std::function<void(const std::string&)> OnClipDropped;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

class TTagRollForm : public QWidget {
  Q_OBJECT
 public:
  explicit TTagRollForm(QWidget* parent = nullptr);

  void InsertBtnClick();
  // Adds a clip at its sorted place; false for an empty or multi-line text.
  bool AddClip(const std::string& text);
  void ShowWindow();
  void CloseWindow();
  static bool AcceptsClip(const std::string& text);

  QTabWidget* ClipPages;
  QListWidget* TagList;
  QListWidget* AttrList;
  TClipDropList* CustomList;
  QPushButton* InsertBtn;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* ActiveList() const;
  void SaveState();

  THistoryFile FClips{"clips.dat", 0, false};
};

// The window of the run, made on first use.
TTagRollForm& TagRollForm();
// Registers "TextClips" and "TextClipsInsert".
void RegisterClipsLaunchers();

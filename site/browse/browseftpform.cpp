/*
 * Browses an FTP server in a modal window over one session. Connecting settles the code page of
 * names in FNames and sets FConnected; later commands run in Remote, which refuses a second job
 * while one runs, shows a failure and finishes a close asked for meanwhile. Disconnects skip it.
 * ListFolder rebuilds the rows from the server's reply, and commands that change the folder list
 * it again. A row's text is for show; the bytes under kNameRole are what goes back to the server.
 * OK builds the result from FStartPath, FCurrentPath and a selected folder.
 */
#include "site/browse/browseftpform.h"

#include <QButtonGroup>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>

#include "controls/wholecolumns.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/ftp/ftperror.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/pageencoding.h"
#include "shellapi/shellservices.h"
#include "site/browse/escapedname.h"
#include "site/browse/ftplisting.h"
#include "site/browse/listingcut.h"
#include "site/browse/newftpdirform.h"
#include "site/browse/resultpath.h"
#include "site/common/dialogparts.h"
#include "site/common/projectfiles.h"
#include "site/common/tempdownload.h"
#include "site/ftp/ftpclientsettings.h"
#include "site/ftp/ftpcursor.h"
#include "site/ftp/servernames.h"

namespace {

constexpr int kNameRole = Qt::UserRole;  // the entry's name as the server gave it
constexpr int kFolderRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;  // what follows the name: the other code page's mark
constexpr qint64 kSourceBytes = 1 << 20;     // of a file shown by "View Source"

// Size, date, time and attributes are what the server said: no edit box opens on them.
class TShownOnlyDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Editable is a flag of the whole row, so a row open to renaming would open these cells too; a
  // null editor keeps them closed.
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return nullptr;
  }
};

// The name column: the name, which a rename edits, followed by its mark.
class TMarkedNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // The base call fills in the item's own text first, then the mark is added for painting only.
  // The rename editor reads the item's text, so the mark does not get into a typed name. A row
  // without a mark yields an empty string and stays as it is.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text += index.data(kMarkRole).toString();
  }
};

QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint,
                        QStyle::StandardPixmap picture) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setAutoRaise(true);
  return button;
}

// Empty for a row shown as damaged: it carries no name, so no command names it.
std::string EntryName(const QTreeWidgetItem* item) {
  return item->data(0, kNameRole).toByteArray().toStdString();
}

bool Confirm(const std::string& question) {
  return desktop::MessageDlg(question, desktop::Icon::Question, desktop::mbYes | desktop::mbNo) ==
         desktop::mrYes;
}

bool IsFolder(const QTreeWidgetItem* item) { return item->data(0, kFolderRole).toBool(); }

}  // namespace

// Only builds and wires the widgets. Nothing connects here, because the caller sets FInfo after
// construction; the first showEvent starts the session.
TBrowseFTPFrm::TBrowseFTPFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("BrowseFTPFrm");
  setWindowTitle("Browse FTP");
  auto* layout = new QVBoxLayout(this);

  auto* tools = new QHBoxLayout;
  ConnectBtn = ToolButton(this, "ConnectBtn", "Connect", QStyle::SP_DriveNetIcon);
  UpDirBtn = ToolButton(this, "UpDirBtn", "Up", QStyle::SP_FileDialogToParent);
  NewDirBtn = ToolButton(this, "NewDirBtn", "New directory", QStyle::SP_FileDialogNewFolder);
  LIViewBtn = ToolButton(this, "LIViewBtn", "Lagre icons", QStyle::SP_FileDialogContentsView);
  SIViewBtn = ToolButton(this, "SIViewBtn", "Small icons", QStyle::SP_FileDialogListView);
  TVViewBtn = ToolButton(this, "TVViewBtn", "Details", QStyle::SP_FileDialogDetailedView);
  auto* views = new QButtonGroup(this);
  for (QToolButton* button : {LIViewBtn, SIViewBtn, TVViewBtn}) {
    button->setCheckable(true);
    views->addButton(button);
  }
  TVViewBtn->setChecked(true);
  for (QToolButton* button : {ConnectBtn, UpDirBtn, NewDirBtn, LIViewBtn, SIViewBtn, TVViewBtn})
    tools->addWidget(button);
  tools->addStretch();
  layout->addLayout(tools);
  UpDirBtn->setEnabled(false);  // until a listing shows a folder below "/"

  auto* pathRow = new QHBoxLayout;
  PathLbl = NamedLabel(this, "PathLbl", "...");
  pathRow->addWidget(NamedLabel(this, "Label1", "Current path:"));
  pathRow->addWidget(PathLbl, 1);
  layout->addLayout(pathRow);

  ListV = new QTreeWidget(this);
  ListV->setObjectName("ListV");
  ListV->setHeaderLabels({"Name", "Size", "Date", "Time", "Attributes"});
  const int widths[] = {135, 70, 80, 55, 72};
  for (int i = 0; i < 5; ++i) ListV->setColumnWidth(i, widths[i]);
  ListV->setRootIsDecorated(false);
  ListV->setUniformRowHeights(true);  // a long listing is laid out without measuring each row
  FFolderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  FFileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  ListV->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListV->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListV->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  ListV->setItemDelegateForColumn(0, new TMarkedNameDelegate(ListV));
  auto* shownOnly = new TShownOnlyDelegate(ListV);
  for (int column = 1; column < ListV->columnCount(); ++column)
    ListV->setItemDelegateForColumn(column, shownOnly);
  ListV->setContextMenuPolicy(Qt::CustomContextMenu);
  ListV->installEventFilter(this);
  layout->addWidget(ListV, 1);
  CutLbl = NamedLabel(this, "CutLbl", "");
  CutLbl->setWordWrap(true);
  CutLbl->hide();
  layout->addWidget(CutLbl);

  FTPPopUp = new QMenu(this);
  FTPPopUp->setObjectName("FTPPopUp");
  QAction* viewSrc = FTPPopUp->addAction("View Source");
  viewSrc->setObjectName("ViewSrc");
  QAction* remove = FTPPopUp->addAction("Delete");
  remove->setObjectName("Delete2");

  const TDialogButtons buttons = AddDialogButtons(this, layout);
  OkBtn = buttons.Ok;
  resize(480, 360);

  connect(ConnectBtn, &QToolButton::clicked, this, &TBrowseFTPFrm::ConnectBtnClick);
  connect(UpDirBtn, &QToolButton::clicked, this, &TBrowseFTPFrm::UpDirBtnClick);
  connect(NewDirBtn, &QToolButton::clicked, this, &TBrowseFTPFrm::NewDirBtnClick);
  connect(views, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* button) { SetViewStyle(static_cast<QToolButton*>(button)); });
  connect(ListV, &QTreeWidget::itemDoubleClicked, this, &TBrowseFTPFrm::ListVDblClick);
  connect(ListV, &QTreeWidget::itemChanged, this, &TBrowseFTPFrm::ListVEdited);
  connect(ListV, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { FTPPopUp->popup(ListV->viewport()->mapToGlobal(at)); });
  connect(viewSrc, &QAction::triggered, this, &TBrowseFTPFrm::ViewSrcClick);
  connect(remove, &QAction::triggered, this, &TBrowseFTPFrm::Delete2Click);
  connect(OkBtn, &QPushButton::clicked, this, &TBrowseFTPFrm::OkBtnClick);
  connect(buttons.Cancel, &QPushButton::clicked, this, &TBrowseFTPFrm::CloseBtnClick);
  connect(buttons.Help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(490); });
}

// After OK the connection is still open and ends here; a Cancel while idle has ended it already
// and cleared FConnected. Errors are swallowed because an exception must not leave a destructor.
TBrowseFTPFrm::~TBrowseFTPFrm() {
  if (!FConnected) return;
  try {
    FTP.Run([](TFtpClient& client) { client.Disconnect(); });
  } catch (const std::exception&) {
    // The connection is given up all the same.
  }
}

void TBrowseFTPFrm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
  // Shown, the dialog connects and lists the server's folder as "Connect" does.
  if (!FShown)
    QMetaObject::invokeMethod(this, &TBrowseFTPFrm::ConnectBtnClick, Qt::QueuedConnection);
  // Set after the first show, so hiding and showing the dialog again does not queue another
  // connect. The queued call runs once this event has been handled.
  FShown = true;
}

bool TBrowseFTPFrm::eventFilter(QObject* watched, QEvent* event) {
  // While the list has the focus, Enter belongs to it.
  if (watched == ListV && event->type() == QEvent::FocusIn) OkBtn->setDefault(false);
  if (watched == ListV && event->type() == QEvent::FocusOut) OkBtn->setDefault(true);
  // F2 on any cell of a row renames its entry.
  if (watched == ListV && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && ListV->currentItem()) {
    // Column 0 is named outright, since the current cell may lie in a column whose delegate opens
    // no editor. Returning true keeps the tree from handling the same key again.
    ListV->editItem(ListV->currentItem(), 0);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TBrowseFTPFrm::ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

// Runs one job and turns exceptions into a message and false. While FBusy is set, a further call
// returns false at once and silently. The inner block ends before anything is shown, so the wait
// cursor and FBusy are gone when the message box opens.
bool TBrowseFTPFrm::Remote(const std::function<void(TFtpClient&)>& job) {
  if (FBusy) return false;
  std::string error;
  bool alive = true;
  {
    TOverrideCursor cursor(FtpCursor());
    FBusy = true;
    try {
      FTP.Run(job);
    } catch (const std::exception& e) {
      error = e.what();
      // An empty text means success below, so an exception without a message needs some text.
      if (error.empty()) error = "Error";
      try {
        // A refused command and a lost connection both arrive as exceptions; asking the client
        // tells them apart. If even the question throws, the connection counts as lost.
        FTP.Run([&alive](TFtpClient& client) { alive = client.Connected(); });
      } catch (const std::exception&) {
        alive = false;
      }
    }
    FBusy = false;
  }
  // A close asked for during the job wins over its result, so no error is shown and the caller
  // gets false even if the job succeeded. QDialog::reject() is called directly because the
  // override leads to CloseBtnClick.
  if (FClosing) {
    QDialog::reject();
    return false;
  }
  if (error.empty()) return true;
  // FConnected is still false during a connect, so that failure is cleaned up in ConnectBtnClick
  // rather than here.
  if (FConnected && !alive) {
    FConnected = false;
    ConnectBtn->setEnabled(true);
  }
  ShowError(error);
  return false;
}

void TBrowseFTPFrm::ConnectBtnClick() {
  if (FInfo.FTPServer.empty() || FConnected) return;
  PathLbl->setText("(Connecting...)");
  const TFTPInfo info = FInfo;
  TServerNames names;
  // The steps build on each other and the first that throws ends the job: the client is configured
  // and given its timeouts before Connect, the log-in is noted only once it was taken, and
  // EnterSite decides the code page before any name is shown.
  const bool connected = Remote([&](TFtpClient& client) {
    ConfigureFtpClient(client, info);
    client.ConnectTimeoutMs = ConnectTimeoutMs;
    client.IdleTimeoutMs = IdleTimeoutMs;
    client.Connect();
    NoteLogInTaken(client, info);
    client.Pwd();
    names = EnterSite(client, info.FTPCodePage, info.FTPCodePageFound, info.FTPDir);
    if (!info.FTPbinary) client.SetTransferType(TFtpClient::TTransferType::Ascii);
  });
  if (!connected) {
    if (FClosing) return;
    PathLbl->setText("...");
    try {
      // A failure after the log-in, such as in EnterSite, can leave the client connected while
      // FConnected is false. The destructor would skip it then, so it is disconnected here.
      FTP.Run([](TFtpClient& client) { client.Disconnect(); });
    } catch (const std::exception&) {
      // The connection is given up all the same.
    }
    return;
  }
  FNames = names;
  FConnected = true;
  ConnectBtn->setEnabled(false);
  ListFolder();
  // The folder the session began in, as the server spells it. OkBtnClick passes it on with FTPDir
  // and the current path.
  FStartPath = FCurrentPath;
}

// Called with the list's signals blocked, because setting texts and roles emits itemChanged, which
// ListVEdited would take for an edit. Passing ListV to the item appends it and hands it to the
// tree.
void TBrowseFTPFrm::AddEntry(const TFtpListEntry& entry) {
  auto* item = new QTreeWidgetItem(ListV);
  item->setText(0, EscapedName(FNames.Letters(entry.Name)));
  if (const std::string mark = FNames.Mark(entry.Name); !mark.empty()) {
    item->setData(0, kMarkRole, EscapedName(mark));
    item->setData(0, Qt::AccessibleTextRole, Shown(entry.Name));
    item->setToolTip(0, Shown(entry.Name));
  }
  item->setText(1, wintext::ToQt(entry.Size));
  item->setText(2, wintext::ToQt(entry.Date));
  item->setText(3, wintext::ToQt(entry.Time));
  item->setText(4, wintext::ToQt(entry.Attributes));
  item->setData(0, kFolderRole, entry.Folder);
  item->setIcon(0, entry.Folder ? FFolderIcon : FFileIcon);
  if (IsDamagedName(entry.Name)) {
    // Shown, greyed and not selectable.
    item->setText(0, Shown(entry.Name) + wintext::ToQt(" (повреждённое имя)"_w));
    item->setData(0, kMarkRole, QVariant());
    item->setData(0, Qt::AccessibleTextRole, QVariant());
    item->setToolTip(0, wintext::ToQt("Сервер FTP назвал запись недопустимым именем; "
                                      "команды с ней не отправляются."_w));
    item->setFlags(Qt::NoItemFlags);
    // Leaving before kNameRole is set makes EntryName return an empty string for this row, and the
    // commands check for that.
    return;
  }
  item->setData(0, kNameRole, QByteArray::fromStdString(entry.Name));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void TBrowseFTPFrm::ListFolder() {
  // The reply is gathered in locals first, so a failure leaves rows, path and labels as they were.
  // List and Pwd run in one job, which keeps the listing and the path to the same folder.
  std::string listing, path, cut;
  if (!Remote([&](TFtpClient& client) {
        listing = client.List();
        cut = ListingCutText(client);
        path = client.Pwd();
      }))
    return;
  // Unix listings can leave out the year of a file; the parser works it out from today's date.
  const QDate today = QDate::currentDate();
  size_t unread = 0;
  {
    const QSignalBlocker blocker(ListV);
    ListV->setUpdatesEnabled(false);
    ListV->clear();
    for (const TFtpListEntry& entry :
         ListedEntries(listing, today.year(), today.month(), today.day(), &unread))
      AddEntry(entry);
    // Sizes, dates, times and attributes read whole; the names keep the width given.
    WidenColumnsToContents(*ListV, 1, ListV->columnCount() - 1);
    ListV->setUpdatesEnabled(true);
  }
  if (unread > 0)
    cut += (cut.empty() ? "" : " ") + "Не прочитано строк списка папки: "_w +
           std::to_string(unread) +
           " (сервер FTP записал их в виде, которого программа не знает)."_w;
  CutLbl->setText(wintext::ToQt(cut));
  CutLbl->setVisible(!cut.empty());
  FCurrentPath = path;
  UpDirBtn->setEnabled(path != "/");
  PathLbl->setText(Shown(path));
}

void TBrowseFTPFrm::ListVDblClick() {
  const QTreeWidgetItem* item = ListV->currentItem();
  if (!FConnected || !item || !IsFolder(item)) return;
  const std::string name = EntryName(item);
  if (name.empty()) return;
  if (Remote([&](TFtpClient& client) { client.Cwd(name); })) ListFolder();
}

void TBrowseFTPFrm::UpDirBtnClick() {
  if (FConnected && Remote([](TFtpClient& client) { client.CdUp(); })) ListFolder();
}

void TBrowseFTPFrm::NewDirBtnClick() {
  if (!FConnected) return;
  // The callback first puts the typed name into the session's code page and sends Mkd only if that
  // worked; false tells the form that a step failed. The list is read again only after the form is
  // accepted.
  TNewFTPDirForm form(
      [this](const std::string& name) {
        const std::optional<std::string> bytes = ServerBytes(name);
        return bytes && Remote([&](TFtpClient& client) { client.Mkd(*bytes); });
      },
      this);
  if (desktop::Get().RunModal(form) == QDialog::Accepted) ListFolder();
}

void TBrowseFTPFrm::Delete2Click() {
  if (!FConnected) return;
  std::vector<std::pair<std::string, bool>> entries;
  for (int i = 0; i < ListV->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ListV->topLevelItem(i);
    if (item->isSelected() && !EntryName(item).empty())
      entries.emplace_back(EntryName(item), IsFolder(item));
  }
  if (entries.empty()) return;
  const std::string what = entries.size() > 1
                               ? "выбранные записи ("_w + std::to_string(entries.size()) + ")"
                           : entries[0].second ? "папку "_w + ShownName(entries[0].first)
                                               : "файл "_w + ShownName(entries[0].first);
  if (!Confirm("Удалить с сервера FTP "_w + what + "?")) return;
  // One job deletes them in list order, and the first refusal throws and leaves the rest
  // undeleted. The result is not needed, because the list is read again either way while
  // connected.
  Remote([&](TFtpClient& client) {
    for (const auto& [name, folder] : entries) folder ? client.Rmd(name) : client.Dele(name);
  });
  // The list shows what is left, also after a refused entry.
  if (FConnected && !FClosing) ListFolder();
}

// Runs after any change of an item, so it first drops other columns, rows without a name and texts
// equal to what AddEntry had put there. The conditions then go from cheap to final: the name must
// fit the code page, be non-empty, differ, pass AcceptTypedName and last be renamed by the server.
void TBrowseFTPFrm::ListVEdited(QTreeWidgetItem* item, int column) {
  if (column != 0) return;
  const std::string from = EntryName(item);
  const QString name = EscapedName(FNames.Letters(from));
  if (from.empty() || item->text(0) == name) return;
  const QSignalBlocker blocker(ListV);
  // The new name goes in the session's code page.
  const std::string typed = wintext::FromQt(item->text(0));
  const std::optional<std::string> to = ServerBytes(typed);
  // A typed name is a name in this folder, never a path to another.
  if (FConnected && to && !to->empty() && *to != from && AcceptTypedName(typed, IsFolder(item)) &&
      RenameEntry(from, *to)) {
    // The row takes the new bytes at once, so a command before the queued listing already uses
    // them. It loses its mark, because a typed name is in the session's own code page.
    item->setData(0, kNameRole, QByteArray::fromStdString(*to));
    item->setData(0, kMarkRole, QVariant());
  } else if (!FClosing) {
    item->setText(0, name);
  }
  // What the server holds now, once the edit is over (the item is not deleted under it).
  if (FConnected && !FClosing)
    QMetaObject::invokeMethod(this, &TBrowseFTPFrm::ListFolder, Qt::QueuedConnection);
}

// Reads the folder afresh instead of relying on the rows, which may be out of date. Names are
// compared as bytes. A listed name leads to one question, an unlisted name in a cut listing to
// another, and a complete listing without it to none.
bool TBrowseFTPFrm::RenameEntry(const std::string& from, const std::string& to) {
  bool taken = false, cut = false;
  const QDate today = QDate::currentDate();
  if (!Remote([&](TFtpClient& client) {
        for (const TFtpListEntry& entry :
             ListedEntries(client.List(), today.year(), today.month(), today.day()))
          taken = taken || entry.Name == to;
        cut = client.LastCut() != TFtpClient::TCut::None;
      }))
    return false;
  if (taken && !Confirm("На сервере FTP уже есть "_w + ShownName(to) + ". Заменить?"_w))
    return false;
  // A listing cut at its bounds may not show the name.
  if (!taken && cut &&
      !Confirm("Список папки на сервере FTP неполон: в нём может не оказаться "_w + ShownName(to) +
               ". Переименовать всё равно?"_w))
    return false;
  return Remote([&](TFtpClient& client) { client.Rename(from, to); });
}

// The current item can be unselected, for example after a Ctrl click on it; the commands then act
// as if nothing was chosen.
QTreeWidgetItem* TBrowseFTPFrm::SelectedItem() const {
  QTreeWidgetItem* item = ListV->currentItem();
  return item && item->isSelected() ? item : nullptr;
}

void TBrowseFTPFrm::ViewSrcClick() {
  const QTreeWidgetItem* item = SelectedItem();
  const std::string name = item ? EntryName(item) : "";
  if (!FConnected || name.empty()) return;
  const std::string shown = wintext::FromQt(Shown(name));
  // A private folder: the server's name never becomes part of a local path.
  errno = 0;
  // Declared before the opened files, so it is destroyed after them; it deletes itself with its
  // contents then.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    ShowError(TempFolderFailureText(errno != 0 ? errno : EIO));
    return;
  }
  TOpenedFile opened, local;
  std::string why;
  if (!files::OpenFolder(files::FromNative(folder.path().toStdString()), opened, why) ||
      !files::MakeNewFileIn(opened, "source", local, why)) {
    ShowError(TempDownloadFailureText(shown, errno != 0 ? errno : EIO));
    return;
  }
  std::string cut;
  const auto get = [&](TFtpClient& client) {
    try {
      // What the source view shows without keeping the window waiting.
      client.Get(name, local, kSourceBytes);
      cut = SourceCutText(client, kSourceBytes);
    } catch (const EFtpError& e) {
      if (e.Kind != EFtpError::TKind::LocalFile || e.Code == 0) throw;
      throw EFtpError(e.Kind, TempDownloadFailureText(shown, e.Code), e.Code);
    }
  };
  if (!Remote(get)) return;
  std::string text;
  if (!files::ReadOpened(local, text)) {
    ShowError("Невозможно прочитать файл "_w + files::ShownPathText(local.Name()));
    return;
  }
  // A head cut inside a letter ends before it: the letters shown decide the code page.
  if (!cut.empty()) text.resize(CutAtCharacter(text).size());
  if (Shell()) Shell()->ShowSource(cut.empty() ? shown : shown + " (" + cut + ")", text);
}

QString TBrowseFTPFrm::Shown(const std::string& name) const {
  return EscapedName(FNames.Shown(name));
}

std::string TBrowseFTPFrm::ShownName(const std::string& name) const {
  return "\"" + wintext::FromQt(Shown(name)) + "\"";
}

std::optional<std::string> TBrowseFTPFrm::ServerBytes(const std::string& name) {
  const std::optional<std::string> bytes = FNames.Bytes(name);
  if (!bytes)
    ShowError("Имя \""_w + name + "\" нельзя записать в кодировке сервера FTP ("_w +
              FNames.CodePageName() + ")."_w);
  return bytes;
}

// All three views are the same tree. Details shows the header and columns 1 to 4, the others hide
// them; large icons are 32 pixels, and small icons and details 16.
void TBrowseFTPFrm::SetViewStyle(QToolButton* button) {
  const bool details = button == TVViewBtn;
  ListV->setHeaderHidden(!details);
  for (int i = 1; i < ListV->columnCount(); ++i) ListV->setColumnHidden(i, !details);
  const int size = button == LIViewBtn ? 32 : 16;
  ListV->setIconSize(QSize(size, size));
}

// Gives the choice in two forms: as text through BrowseResultPath and as the server's bytes with
// their code page. A selected file or no selection leaves the current folder as the result.
void TBrowseFTPFrm::OkBtnClick() {
  const QTreeWidgetItem* item = SelectedItem();
  const std::string folder = item && IsFolder(item) ? EntryName(item) : "";
  FResultPath = BrowseResultPath(FInfo.FTPDir, FNames.Text(FStartPath), FNames.Text(FCurrentPath),
                                 FNames.Text(folder));
  std::string bytes = FCurrentPath;
  // A slash is added only where one is missing: "/www" and "img" give "/www/img", while "/" and
  // "img" give "/img".
  if (!folder.empty()) bytes += (bytes.empty() || bytes.back() != '/' ? "/" : "") + folder;
  FResultFolder = {bytes, FNames};
  accept();
}

void TBrowseFTPFrm::CloseBtnClick() {
  if (FBusy) {
    // The job under way ends with an abort; Remote closes the dialog then.
    FClosing = true;
    FTP.Abort();
    return;
  }
  if (FConnected) {
    try {
      FTP.Run([](TFtpClient& client) { client.Disconnect(); });
    } catch (const std::exception&) {
      // The connection is given up all the same.
    }
    FConnected = false;
  }
  // The base method is named because reject() leads back here and would recurse without end.
  QDialog::reject();
}

// Escape and the window's close box end here, so they too abort a running job or disconnect.
void TBrowseFTPFrm::reject() { CloseBtnClick(); }

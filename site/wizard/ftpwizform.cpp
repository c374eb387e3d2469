/*
 * Runs the upload wizard: lists the files that pass a time window, lets the user tick them, and
 * sends them by FTP or copies them to a disk. The ticks live in the units' SendMark, which the
 * list writes and the sending code reads. OkBtnClick gives the roots in turn to SendRoot, which
 * uploads over one worker's connection and reports what stayed behind; the TRootEnd it returns
 * decides whether the run goes on. Events are processed between files, so FSending, FCancelled and
 * FWork let reject break into a running send.
 */
#include "site/wizard/ftpwizform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "controls/dialoghelpers.h"
#include "controls/wholecolumns.h"
#include "flatcombo/combobox.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/desktop/launch.h"
#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/ftp/ftperror.h"
#include "platform/shown/plural.h"
#include "platform/shown/shownformats.h"
#include "platform/text/wintext.h"
#include "project/model/ftpsitefile.h"
#include "project/model/mirrorsent.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "site/ftp/ftpcursor.h"
#include "site/ftp/ftploginrefused.h"
#include "site/ftp/ftpwork.h"
#include "site/ftp/uploadplan.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/wizard/mirrordates.h"
#include "site/wizard/uploadlist.h"

namespace {

using wintext::FromQt;
using wintext::ToQt;

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(caption, parent), name);
}

// Serves the From end of the window as well as the To end; SetWindowEnd is its counterpart.
TDateTime WindowEnd(const QDateEdit* date, const QTimeEdit* time) {
  return FromQDateTime(QDateTime(date->date(), time->time()));
}

void SetWindowEnd(QDateEdit* date, QTimeEdit* time, TDateTime value) {
  const QDateTime moment = ToQDateTime(value);
  date->setDate(moment.date());
  time->setTime(moment.time());
}

// CurrentProject is used without a test, so a project must be open from the form's constructor on.
TProject& Project() { return *Program().CurrentProject; }

// A failure of one file that leaves the connection fit for the next: the server refused it
// (other than by closing), or the file could not be read or named.
bool LeavesConnection(const EFtpError& e) {
  switch (e.Kind) {
    case EFtpError::TKind::Reply:
      // 421 is FTP's code for a server closing the control connection, so no further file could
      // go. A 550, say, returns true, and SendRoot notes the file and goes on with the next.
      return e.Code != 421;
    case EFtpError::TKind::LocalFile:
    case EFtpError::TKind::Argument:
      return true;
    default:
      return false;
  }
}

std::string UnsentLine(const TUnit& unit, const std::string& reason) {
  return files::ShownPathText(unit.FullPath) + ": " + reason;
}

using TServerClashes = std::map<const TUnit*, const TUnit*>;

// The marked files of the root whose server names clash (ServerNameClashes), which are not
// sent: each on a line of its own with the clash.
std::string ClashLines(const TProjectRoot& source, const TServerClashes& clashes) {
  // Each line opens with its line break, so the result can follow a heading or other such lines
  // directly, and it stays empty when nothing clashes.
  std::string lines;
  for (const auto& unit : source.Units)
    if (unit->SendMark && clashes.contains(unit.get()))
      lines += "\n" + UnsentLine(*unit, ServerNameClashText(*unit, *clashes.at(unit.get())));
  return lines;
}

// The marked files of the root from position first on, but stored and those whose names clash,
// each on a line of its own: they share the cause said with them.
std::string UnsentFrom(const TProjectRoot& source, size_t first, const TUnit* stored,
                       const TServerClashes& clashes) {
  // SendRoot also uses an empty result, asked from position 0 with no stored file, as the sign
  // that the root has nothing it may send.
  std::string lines;
  for (size_t i = first; i < source.Units.size(); ++i) {
    const TUnit& unit = *source.Units[i];
    if (unit.SendMark && &unit != stored && !clashes.contains(&unit))
      lines += "\n" + files::ShownPathText(unit.FullPath);
  }
  return lines;
}

// "Не отправлены файлы корня ...:" with the lines of unsent; "" when none.
std::string UnsentText(const TProjectRoot& root, const std::string& unsent) {
  return unsent.empty() ? "" : "Не отправлены файлы корня "_w + root.RootAlias + ":" + unsent;
}

// What happened, then the files it kept from the server.
std::string WithUnsent(const std::string& what, const TProjectRoot& root,
                       const std::string& unsent) {
  return unsent.empty() ? what : what + "\n\n" + UnsentText(root, unsent);
}

// Clashing files are counted too, so FMarked can be higher than the number of files SendRoot
// tries.
int MarkedFiles(const TProjectRoot& source) {
  return static_cast<int>(std::count_if(source.Units.begin(), source.Units.end(),
                                        [](const auto& unit) { return unit->SendMark; }));
}

// Whether a file of the project was sent at moment or later.
bool SentSince(const TProject& project, TDateTime moment) {
  // Looks in both places where a send leaves its date: DateUploaded of the units and MirrorSent of
  // the roots. OkBtnClick asks with the start of its run, to learn whether anything went at all.
  for (int i = 0; i < project.NumRoots(); ++i) {
    const TProjectRoot& root = *project.GetRoot(i);
    for (const auto& unit : root.Units)
      if (unit->DateUploaded >= moment) return true;
    for (const auto& [place, sent] : root.MirrorSent)
      if (sent >= moment) return true;
  }
  return false;
}

// A local file's error names the file already; a refusal is put after the file's path.
std::string UnsentLine(const TUnit& unit, const EFtpError& e) {
  return e.Kind == EFtpError::TKind::LocalFile ? e.what() : UnsentLine(unit, e.what());
}

}  // namespace

TFTPWizForm::TFTPWizForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FTPWizForm");
  setWindowTitle("FTP upload dialog");
  resize(536, 401);
  // Workers come from a replaceable function; MakeWorker calls it once for each connection.
  NewWorker = [] { return std::make_unique<TFTPWorkForm>(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Named(new QLabel("Publish project", this), "TitleLbl"));

  auto* top = new QGridLayout;
  RootBox = Named(new TbxfComboBox(this), "RootBox");
  RootBox->SetStyle(dcsDropDownList);
  RootBox->SetShowCheckBoxes(true);
  // The order counts: image 0 is for an ordinary root and image 1 for a mirror, as passed to
  // PackItemValue below.
  RootBox->SetImages({style()->standardPixmap(QStyle::SP_DirIcon).toImage(),
                      style()->standardPixmap(QStyle::SP_DriveNetIcon).toImage()});
  RootBox->setContextMenuPolicy(Qt::CustomContextMenu);
  FromDate = Named(new QDateEdit(this), "FromDate");
  FromTime = Named(new QTimeEdit(this), "FromTime");
  ToDate = Named(new QDateEdit(this), "ToDate");
  ToTime = Named(new QTimeEdit(this), "ToTime");
  for (QDateEdit* date : {FromDate, ToDate}) {
    date->setCalendarPopup(true);
    ShowDatesTheRussianWay(*date);
  }
  for (QTimeEdit* time : {FromTime, ToTime}) time->setDisplayFormat("HH:mm:ss");
  top->addWidget(Named(new QLabel("Roots:", this), "RootLbl"), 0, 0);
  top->addWidget(RootBox, 1, 0, 2, 1);
  top->addWidget(Named(new QLabel("From:", this), "FromLbl"), 0, 1);
  top->addWidget(FromDate, 1, 1);
  top->addWidget(FromTime, 1, 2);
  top->addWidget(Named(new QLabel("To:", this), "ToLbl"), 0, 3);
  top->addWidget(ToDate, 1, 3);
  top->addWidget(ToTime, 1, 4);
  IgnorChk = Named(new QCheckBox("&Ignore the Last upload time info", this), "IgnorChk");
  top->addWidget(IgnorChk, 2, 1, 1, 4);
  layout->addLayout(top);

  ListV = Named(new QTreeWidget(this), "ListV");
  ListV->setRootIsDecorated(false);
  ListV->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListV->setHeaderLabels({"File Path", "File Name", "File Size", "Change Date", "Sent Date"});
  // Starting widths for the five headers; FillUploadList later widens the last three to fit their
  // contents.
  const int widths[] = {140, 95, 52, 106, 106};
  for (int i = 0; i < 5; ++i) ListV->header()->resizeSection(i, widths[i]);
  ListV->setSortingEnabled(true);
  ListV->sortByColumn(0, Qt::AscendingOrder);
  layout->addWidget(ListV);

  auto* summary = new QHBoxLayout;
  FilesQtyLbl = Named(new QLabel("0", this), "FilesQtyLbl");
  FilesSzLbl = Named(new QLabel(ToQt("0 " + BytesWord(0)), this), "FilesSzLbl");
  TimeLbl = Named(new QLabel("unknown", this), "TimeLbl");
  for (QLabel* label : {FilesQtyLbl, FilesSzLbl, TimeLbl}) summary->addWidget(label);
  layout->addLayout(summary);

  // Two rows, the list's commands above the dialog's own, so that the dialog fits a scaled
  // screen.
  auto* listButtons = new QHBoxLayout;
  auto* buttons = new QHBoxLayout;
  auto* refresh = Button(this, "RefreshBtn", "&Refresh");
  // As the default button it takes the Enter key, so Enter refreshes the list and does not start a
  // send.
  refresh->setDefault(true);
  auto* selAll = Button(this, "SelAllUBtn", "Select All");
  auto* deselAll = Button(this, "DeselAllUBtn", "Deselect All");
  auto* settings = Button(this, "FtpSetBtn", "FTP settings...");
  OkBtn = Button(this, "OkBtn", "&Send");
  ToDriveBtn = Button(this, "ToDriveBtn", "Save to &Disk");
  auto* help = Button(this, "HelpBtn", "&Help");
  auto* cancel = Button(this, "CancelBtn", "Cancel");
  for (QPushButton* b : {refresh, selAll, deselAll, settings}) listButtons->addWidget(b);
  listButtons->addStretch();
  buttons->addStretch();
  for (QPushButton* b : {OkBtn, ToDriveBtn, help, cancel}) buttons->addWidget(b);
  // What SetBusy disables during a send or a copy. Help and Cancel are left out, so that Cancel
  // can still break off a send.
  FBusyLocked = {RootBox, FromDate, FromTime, ToDate,   ToTime, IgnorChk,  ListV,
                 refresh, selAll,   deselAll, settings, OkBtn,  ToDriveBtn};
  layout->addLayout(listButtons);
  layout->addLayout(buttons);

  auto* popup = Named(new QMenu(this), "RootPopup");
  auto* properties = popup->addAction("Properties...");
  properties->setObjectName("Properties1");
  auto* connectItem = popup->addAction("Connect...");
  connectItem->setObjectName("Connect1");

  connect(refresh, &QPushButton::clicked, this, &TFTPWizForm::RefreshBtnClick);
  connect(selAll, &QPushButton::clicked, this, [this] { CheckAllItems(true); });
  connect(deselAll, &QPushButton::clicked, this, [this] { CheckAllItems(false); });
  connect(settings, &QPushButton::clicked, this, &TFTPWizForm::Properties1Click);
  connect(properties, &QAction::triggered, this, &TFTPWizForm::Properties1Click);
  connect(connectItem, &QAction::triggered, this, &TFTPWizForm::Connect1Click);
  connect(OkBtn, &QPushButton::clicked, this, &TFTPWizForm::OkBtnClick);
  connect(ToDriveBtn, &QPushButton::clicked, this, &TFTPWizForm::ToDriveBtnClick);
  connect(help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(710); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListV, &QTreeWidget::itemChanged, this, &TFTPWizForm::ListVChange);
  connect(RootBox, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup->popup(RootBox->mapToGlobal(at)); });

  const TProject& project = Project();
  // The window first offered runs from the last upload to the present moment.
  SetWindowEnd(FromDate, FromTime, project.LastFTP);
  SetWindowEnd(ToDate, ToTime, Now());
  for (int i = 0; i < project.NumRoots(); ++i) {
    const TProjectRoot& root = *project.GetRoot(i);
    if (!root.Uploaded) continue;
    RootBox->Items().Add(root.RootAlias, PackItemValue(root.IsMirror ? 1 : 0, true));
    // Roots not meant for upload are left out of the box, so its positions differ from the
    // project's root indexes. With roots 0, 1 and 2, of which 1 is not uploaded, this holds 0 and
    // 2: entry 1 is root 2.
    FRootOfEntry.push_back(i);
  }
  // Done before the handlers below are set; the first filling of the list is left to showEvent.
  RootBox->SetItemIndex(0);
  RootBox->OnChange = [this] { RefreshBtnClick(); };
  // Roots are ticked in the open list; the files follow once it closes.
  RootBox->OnCloseUp = [this](std::string&) { RefreshBtnClick(); };
}

void TFTPWizForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  RefreshBtnClick();
  QDialog::showEvent(event);
}

bool TFTPWizForm::IsRootChecked(int rootIndex) const {
  for (std::size_t i = 0; i < FRootOfEntry.size(); ++i)
    if (FRootOfEntry[i] == rootIndex) return RootBox->GetItemChecked(static_cast<int>(i));
  // A root that is not in the box has no tick to ask for and counts as checked, so OkBtnClick and
  // RootsAfter test Uploaded themselves.
  return true;
}

double TFTPWizForm::FillUploadList(TDateTime from, TDateTime to) {
  TOverrideCursor wait{QCursor(Qt::WaitCursor)};
  TUploadFilter filter{from, to, IgnorChk->isChecked(),
                       [this](int rootIndex) { return IsRootChecked(rootIndex); }};
  const std::vector<TUploadRow> rows = BuildUploadList(Project(), filter);
  // Ticking the new rows below must not run ListVChange. This method therefore writes no SendMark,
  // and the units' marks have to agree with the ticks once BuildUploadList returns.
  const QSignalBlocker block(ListV);
  ListV->setUpdatesEnabled(false);
  ListV->clear();
  double total = 0;
  for (const TUploadRow& row : rows) {
    auto* item = new QTreeWidgetItem(ListV, {files::ShownPath(row.Path), ToQt(row.Name),
                                             ToQt(row.Size), ToQt(row.Changed), ToQt(row.Sent)});
    // The row carries its unit along, so sorting the list cannot separate the two. The pointer is
    // borrowed: the row must not be used after the unit is gone.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(row.Unit)));
    item->setCheckState(0, Qt::Checked);
    total += row.Bytes;
  }
  // The dates and sizes read whole; the paths and names keep the widths given.
  WidenColumnsToContents(*ListV, 2, ListV->columnCount() - 1);
  ListV->setUpdatesEnabled(true);
  return total;
}

void TFTPWizForm::RefreshBtnClick() {
  const double total = FillUploadList(WindowEnd(FromDate, FromTime), WindowEnd(ToDate, ToTime));
  // BytesWord gets a whole number to choose the word by, hence the rounding of total.
  FilesSzLbl->setText(ToQt(GeneralFloat(total) + " " + BytesWord(std::llround(total))));
  FilesQtyLbl->setText(QString::number(ListV->topLevelItemCount()));
  const TSysUser* user = Program().SysUser;
  const std::string estimate = TimeEstimate(total, user ? user->FTPSpeed : 0);
  if (!estimate.empty()) TimeLbl->setText(ToQt(estimate));
}

void TFTPWizForm::ListVChange(QTreeWidgetItem* item, int column) {
  // The check box and the unit pointer both sit in column 0; changes to other columns say nothing
  // about the mark.
  if (column != 0) return;
  if (auto* unit = static_cast<TUnit*>(item->data(0, Qt::UserRole).value<void*>()))
    unit->SendMark = item->checkState(0) == Qt::Checked;
}

// Writes no marks itself: a check state that changes here signals itemChanged, and ListVChange
// then sets the unit's SendMark.
void TFTPWizForm::CheckAllItems(bool checked) {
  for (int i = 0; i < ListV->topLevelItemCount(); ++i)
    ListV->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TFTPWizForm::SetBusy(bool busy) {
  for (QWidget* control : FBusyLocked) control->setEnabled(!busy);
}

// Finds the root by its address, then looks for a later one that OkBtnClick would send: uploaded,
// ticked, with a source that has a marked file. The conditions must stay in step with that loop. A
// root not found gives false, since the search then starts past the end.
bool TFTPWizForm::RootsAfter(const TProjectRoot& root) const {
  const TProject& project = Project();
  int i = 0;
  while (i < project.NumRoots() && project.GetRoot(i) != &root) ++i;
  for (++i; i < project.NumRoots(); ++i) {
    const TProjectRoot* source = SourceRoot(project, *project.GetRoot(i));
    if (project.GetRoot(i)->Uploaded && source && IsRootChecked(i) && MarkedFiles(*source) > 0)
      return true;
  }
  return false;
}

// Returns whether the run may go on. With no later root to send there is nothing to ask, so a
// plain message is shown and the answer is true; SendRoot then returns Failed, not Stop.
bool TFTPWizForm::EndRoot(const std::string& what, const TProjectRoot& root,
                          const std::string& unsent) {
  const std::string text = WithUnsent(what, root, unsent);
  if (!RootsAfter(root)) {
    desktop::MessageDlg(text, desktop::Icon::Warning, desktop::mbOK);
    return true;
  }
  return desktop::MessageDlg(text + "\n\nЗагружать следующий корень?"_w, desktop::Icon::Warning,
                             desktop::mbYes | desktop::mbNo) != desktop::mrNo;
}

// True when the user agrees and EditFtpSettings then returns true; after a No the settings are not
// opened. The settings are edited in root.FTP itself, from which the next worker is filled.
bool TFTPWizForm::AskLogin(const std::string& refusal, TProjectRoot& root,
                           const std::string& unsent) {
  return desktop::MessageDlg(
             WithUnsent(refusal, root, unsent) + "\n\nИзменить имя пользователя и пароль?"_w,
             desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) == desktop::mrYes &&
         EditFtpSettings(root.FTP);
}

std::unique_ptr<TFTPWorkForm> TFTPWizForm::MakeWorker(const TProjectRoot& root,
                                                      const TProjectRoot& source,
                                                      const TServerClashes& clashes) {
  std::unique_ptr<TFTPWorkForm> work = NewWorker();
  // setParent without flags would turn the window into a child embedded in the wizard; passing its
  // own flags back keeps it a window.
  work->setParent(this, work->windowFlags());
  // Not modal, so that the wizard's Cancel button can still be reached while the worker is shown.
  work->setWindowModality(Qt::NonModal);
  work->FInfo = root.FTP;
  work->FRootAlias = root.RootAlias;
  // Adds up the files that will be tried. Clashing ones are left out, as they would weigh in the
  // total without being sent.
  double total = 0;
  for (const auto& unit : source.Units)
    if (unit->SendMark && !clashes.contains(unit.get()))
      total += std::round(FileSizeInUnits(unit->FullPath, 0));
  work->SetTotal(total);
  return work;
}

// root gives the server and its settings, source the files; SourceRoot chose the source. Sent
// means that no marked file stayed behind, Failed that some did but the run may go on, Stop that
// the run ends.
TFTPWizForm::TRootEnd TFTPWizForm::SendRoot(TProjectRoot& root, TProjectRoot& source) {
  // An empty file is a file: only a root without a marked file is not contacted.
  if (MarkedFiles(source) == 0) return TRootEnd::Sent;
  // Until the server confirms it, each file counts as not sent.
  for (const auto& unit : source.Units)
    if (unit->SendMark) root.Unsent.insert(MirrorSentKey(*unit));
  // Two files never go to one server name: neither goes until one is renamed.
  const TServerClashes clashes = ServerNameClashes(source.Units);
  // The clashing files were entered in Unsent above and stay there, since nothing below uploads
  // them.
  const std::string clashed = ClashLines(source, clashes);
  // Every marked file clashes, so the root ends before a worker is made or the server contacted.
  if (UnsentFrom(source, 0, nullptr, clashes).empty()) {
    ReportUnsent(root, clashed);
    return TRootEnd::Failed;
  }
  std::unique_ptr<TFTPWorkForm> work = MakeWorker(root, source, clashes);
  // Borrowed, so that reject can reach the running worker; work stays the owner. At the end the
  // locals go in reverse order: keepFound reads the worker, forget clears FWork, and then the
  // worker is destroyed.
  FWork = work.get();
  const auto forget = qScopeGuard([this] { FWork = nullptr; });
  // What Automatic decided for the site is kept, however the root ends.
  const auto keepFound = qScopeGuard([&] {
    // After a refused login work is already empty; a repeated SendRoot has a guard of its own for
    // its own worker. An unchanged value does not mark the project as modified.
    if (!work || work->FInfo.FTPCodePageFound == root.FTP.FTPCodePageFound) return;
    root.FTP.FTPCodePageFound = work->FInfo.FTPCodePageFound;
    Project().Modified = true;
  });
  work->show();
  try {
    work->ConnectSite();
  } catch (const EFtpLoginRefused& e) {
    work->FinishFTPWork();
    // The worker goes before the question is asked, and FWork with it, so that no pointer to a
    // destroyed worker is left while the message is up. A retry makes a new one.
    work.reset();
    FWork = nullptr;
    // After a cancel nothing more is asked: Stop ends the loop in OkBtnClick, which then closes
    // the wizard.
    if (FCancelled) return TRootEnd::Stop;
    // The retry is a call to itself with the edited settings, repeated for as long as logins are
    // refused and the user agrees. Entering the same keys in Unsent again changes nothing.
    if (AskLogin(e.what(), root, clashed + UnsentFrom(source, 0, nullptr, clashes)))
      return SendRoot(root, source);
    return TRootEnd::Failed;
  } catch (const std::exception& e) {
    work->FinishFTPWork();
    if (FCancelled) return TRootEnd::Stop;
    // Not one file went: what kept the root from starting, then its files.
    return EndRoot(e.what(), root, clashed + UnsentFrom(source, 0, nullptr, clashes))
               ? TRootEnd::Failed
               : TRootEnd::Stop;
  }
  std::string unsent = clashed;  // the files not sent, each with the reason
  const TUnit* current = nullptr;
  size_t next = 0;           // the first file not through UploadUnit yet
  TDateTime sentBefore = 0;  // the current file's last upload before this one
  try {
    for (; next < source.Units.size(); ++next) {
      TUnit& unit = *source.Units[next];
      if (!unit.SendMark || clashes.contains(&unit)) continue;
      // Lets clicks in between files. A Cancel arrives through reject, which sets FCancelled and
      // passes the request to the worker.
      QApplication::processEvents();
      current = &unit;
      // A DateUploaded that differs from this is the handler's sign that the file was stored even
      // though UploadUnit threw afterwards.
      sentBefore = unit.DateUploaded;
      work->FFileName = unit.FullPath;
      try {
        work->UploadUnit(unit, root.FTP, root.Decoration);
        // An upload that returns without throwing counts as the server's confirmation.
        root.Unsent.erase(MirrorSentKey(unit));
        ++FSent;
      } catch (const EFtpError& e) {
        // Thrown on before the file is noted and before next moves, so the outer handler names
        // this file together with those after it.
        if (!LeavesConnection(e)) throw;
        unsent += "\n" + UnsentLine(unit, e);
      }
      QApplication::processEvents();
    }
  } catch (const std::exception& e) {
    work->FinishFTPWork();
    if (FCancelled) return TRootEnd::Stop;
    // The file at the break, unless stored before it, and every one after it stay unsent.
    const TUnit* stored = current && current->DateUploaded != sentBefore ? current : nullptr;
    if (stored) {
      root.Unsent.erase(MirrorSentKey(*stored));
      ++FSent;
    }
    // Files refused earlier are in unsent already, with their reasons. If files 0 to 4 are marked
    // and the break comes at 2, next is still 2: files 2, 3 and 4 are added, or 3 and 4 if 2 was
    // stored.
    unsent += UnsentFrom(source, next, stored, clashes);
    const std::string file = files::ShownPathText(current ? current->FullPath : "");
    // An abort that did not come through the wizard's reject leaves FCancelled unset. It gets
    // here, keeps the wizard open and still offers the next root.
    return EndRoot(work->AbortedByUser()
                       ? "Отправка прервана вами на файле "_w + file + "."
                       : "Соединение прервано на файле "_w + file + ":\n" + e.what(),
                   root, unsent)
               ? TRootEnd::Failed
               : TRootEnd::Stop;
  }
  work->FinishFTPWork();
  // unsent began with the clashing files, so a root that has any ends as Failed even when the rest
  // went through.
  if (unsent.empty()) return TRootEnd::Sent;
  ReportUnsent(root, unsent);
  return TRootEnd::Failed;
}

// Unlike EndRoot it asks nothing, and the run goes on with the next root.
void TFTPWizForm::ReportUnsent(const TProjectRoot& root, const std::string& unsent) {
  if (unsent.empty()) return;
  desktop::MessageDlg(UnsentText(root, unsent), desktop::Icon::Error, desktop::mbOK);
}

void TFTPWizForm::OkBtnClick() {
  SetBusy(true);
  // From here on reject asks the running send to stop instead of closing the window.
  FSending = true;
  FCancelled = false;
  FMarked = 0;
  FSent = 0;
  // Taken before the first file goes, because it becomes LastFTP. If a send runs from 12:00 to
  // 12:10 and a file is saved at 12:03, the next window starts at 12:00 and still covers it.
  const TDateTime start = Now();
  TProject& project = Project();
  bool allSent = true;
  bool stopped = false;
  for (int i = 0; i < project.NumRoots() && !stopped && !FCancelled; ++i) {
    TProjectRoot& root = *project.GetRoot(i);
    TProjectRoot* source = SourceRoot(project, root);
    if (!root.Uploaded || !source || !IsRootChecked(i)) continue;
    // Counted for each destination: a root and a mirror that share a source with 3 marked files
    // make 6. FSent is counted the same way.
    FMarked += MarkedFiles(*source);
    // SendRoot adds keys and takes them out again, so the set may end as it began. Comparing with
    // a copy marks the project as modified only for a real difference.
    const std::set<std::string> unsentBefore = root.Unsent;
    // The lambda limits mirrorDates to one SendRoot: it is gone before Unsent is compared and
    // before the next root, which may have the same source, begins.
    const TRootEnd end = [&] {
      const TMirrorSentDates mirrorDates(root, source);
      return SendRoot(root, *source);
    }();
    if (root.Unsent != unsentBefore) project.Modified = true;
    stopped = end == TRootEnd::Stop;
    allSent = allSent && end == TRootEnd::Sent;
  }
  FSending = false;
  SetBusy(false);
  // While the send ran, reject only noted the cancel; the window is closed here, after the loop
  // has ended and the controls are enabled again.
  if (FCancelled) return QDialog::reject();
  // A run that sent nothing ends with what its roots said.
  if (stopped || (!allSent && !SentSince(project, start))) return;
  // With a file left behind the old date stays, so that the next window offered does not begin
  // after this run.
  if (allSent) {
    project.LastFTP = start;
    project.Modified = true;
  }
  QApplication::beep();
  if (desktop::MessageDlg(EndQuestion(), desktop::Icon::Question, desktop::mbYes | desktop::mbNo) !=
      desktop::mrNo)
    accept();
}

std::string TFTPWizForm::EndQuestion() const {
  // 5 files sent of 7 marked read "5 из 7"; with 7 of 7 the text is just "7".
  std::string count = std::to_string(FSent);
  if (FSent != FMarked) count += " из "_w + std::to_string(FMarked);
  return "Отправлено файлов: "_w + count + ".\n" + "Работа завершена. Закрыть окно мастера?"_w;
}

// QDialog also calls this for the Esc key and the close box. FWork is null while no worker exists,
// as during the login question; FCancelled alone then stops the run.
void TFTPWizForm::reject() {
  if (!FSending) return QDialog::reject();
  FCancelled = true;
  if (FWork) FWork->Button1Click();
}

void TFTPWizForm::ToDriveBtnClick() {
  desktop::FileDialog dialog;
  dialog.FileName = "-";
  dialog.Filter = AllFilesFilter();
  if (!desktop::Get().SaveFile(dialog)) return;
  const int answer =
      desktop::MessageDlg("Считать скопированные файлы загруженными?"_w, desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo | desktop::mbCancel);
  if (answer == desktop::mrCancel) return;
  TDiskSave save;
  // The file name chosen matters only for its folder: "D:\out\-" gives "D:\out\", while an
  // existing folder is taken as it is. DiskSavePath relies on the trailing backslash.
  save.Target =
      (DirectoryExists(dialog.FileName) ? dialog.FileName : ExtractFileDir(dialog.FileName)) + "\\";
  save.CountAsUploaded = answer == desktop::mrYes;
  save.IsRootChecked = [this](int rootIndex) { return IsRootChecked(rootIndex); };
  save.Copy = Copy;
  save.ProcessMessages = [] { QApplication::processEvents(); };
  bool completed;
  {
    // The inner block takes the wait cursor off before the question that follows.
    TOverrideCursor wait{QCursor(Qt::WaitCursor)};
    SetBusy(true);
    completed = SaveToDisk(Project(), save);
    SetBusy(false);
  }
  if (completed && save.CountAsUploaded &&
      desktop::MessageDlg("Изменить дату последней загрузки?"_w, desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) == desktop::mrYes)
    Project().LastFTP = Now();
}

// The entry highlighted in the box, whether ticked or not, translated through FRootOfEntry into
// the project's root; null when none is chosen.
TProjectRoot* TFTPWizForm::SelectedRoot() const {
  const int entry = RootBox->ItemIndex();
  return entry >= 0 ? Project().GetRoot(FRootOfEntry[entry]) : nullptr;
}

void TFTPWizForm::Properties1Click() {
  if (TProjectRoot* root = SelectedRoot()) EditFtpSettings(root->FTP);
}

void TFTPWizForm::Connect1Click() {
  TProjectRoot* root = SelectedRoot();
  if (!root) return;
  const std::string& client = CompanionPaths().FtpClientPath;
  // An empty path stands for no client found, and the user is offered the download page instead.
  if (client.empty()) {
    if (desktop::MessageDlg("Внешний клиент FTP (Orrimel FTP 1.5 или выше) не найден.\n"
                            "Подключиться к сайту разработчика, чтобы скачать Orrimel FTP?"_w,
                            desktop::Icon::Warning,
                            desktop::mbYes | desktop::mbNo) == desktop::mrYes)
      desktop::Get().OpenDocument("https://www.orrimel.com/", "", "");
    return;
  }
  // The session file lies beside the client under one fixed name, so repeated connects use the
  // same file. The client is started only if the export succeeded.
  const std::string siteFile = ExtractFilePath(client) + "~bpx_ftp_tmp.ftp";
  if (ExportFtpSessionFile(*root, siteFile)) RunProgramOnFile(client, siteFile);
}

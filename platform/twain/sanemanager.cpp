/*
 * Acts as a TWAIN source manager and source on top of the SANE helper, turning DSM_Entry calls
 * into helper requests. The usual order is to open the manager, open the source, enable it, poll
 * for events, transfer a page and end the transfer, which tells whether another page is pending.
 * Opening the source creates `device_` and enabling it creates `dialog_`, which a transfer needs.
 * `events_` queues what the source has to tell the caller, and `nextStarted_` carries a feeder
 * page already started over to the next transfer.
 */
#include "platform/twain/sanemanager.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/desktop.h"
#include "platform/settings/registry.h"
#include "platform/text/wintext.h"
#include "platform/twain/sourcelistdialog.h"

namespace twain {

namespace {

constexpr const char* kSourceKey = "\\Software\\Quorvane\\Brindlepress\\BPX4\\Scanner";
constexpr const char* kSourceValue = "Default Source";
// These are TWAIN's own pixel type numbers, so they go into capability containers unchanged.
constexpr uint16_t kLineart = 0, kGray = 1, kColor = 2;

// The memory is zeroed and comes from calloc, so whoever ends up owning it must release it with
// free. `extra` makes room for list items behind the header.
template <typename T>
T* NewContainer(size_t extra = 0) {
  return static_cast<T*>(std::calloc(1, sizeof(T) + extra));
}

TW_ONEVALUE* OneValue(uint16_t type, uint32_t value) {
  auto* one = NewContainer<TW_ONEVALUE>();
  *one = {type, value};
  return one;
}

// The value a MSG_SET container carries.
bool SetValueOf(const TW_CAPABILITY& cap, uint32_t& value) {
  if (!cap.hContainer) return false;
  if (cap.ConType == TWON_ONEVALUE) {
    value = static_cast<TW_ONEVALUE*>(cap.hContainer)->Item;
    return true;
  }
  if (cap.ConType == TWON_ENUMERATION) {
    const auto* list = static_cast<TW_ENUMERATION*>(cap.hContainer);
    // An index outside the list is refused before anything is read. Items are taken as 16-bit
    // values, so index 2 reads bytes 4 and 5; memcpy spares the byte list any need for alignment.
    if (list->CurrentIndex >= list->NumItems) return false;
    uint16_t item;
    std::memcpy(&item, list->ItemList + 2 * list->CurrentIndex, 2);
    value = item;
    return true;
  }
  return false;
}

}  // namespace

QString DefaultSource() {
  TRegistry reg;
  if (!reg.OpenKeyReadOnly(kSourceKey)) return {};
  return QString::fromStdString(reg.ReadString(kSourceValue));
}

void SetDefaultSource(const QString& name) {
  TRegistry reg;
  reg.OpenKey(kSourceKey, true);
  reg.WriteString(kSourceValue, name.toStdString());
}

std::string ScannerNotResponding() { return "Сканер не отвечает; сканирование прервано."_w; }

std::string ScannerHelperEnded() {
  return "Программа связи со сканером аварийно завершилась; сканирование прервано."_w;
}

// Checks just that the helper program can be run. The helper starts, and SANE is loaded, at
// MSG_OPENDSM.
std::unique_ptr<TSourceManager> LoadSaneManager() {
  return QFileInfo(SaneHelperProgram()).isExecutable() ? std::make_unique<TSaneManager>() : nullptr;
}

// The source's window goes before the helper stops.
TSaneManager::~TSaneManager() {
  dialog_.reset();
  device_.reset();
}

// Keeps the reason in `error_`, for example "Scanning a page: Invalid argument", and returns the
// failure code for the caller to pass on.
uint16_t TSaneManager::Fail(const char* context, const std::string& status) {
  error_ = std::string(context) + ": " + status;
  return TWRC_FAILURE;
}

// A Status reply that is not SANE's GOOD, or no reply at all, fails.
uint16_t TSaneManager::StatusResult(const char* context,
                                    const std::optional<std::string>& statusReply) {
  // Call comes back empty only when the helper has ended or was killed at its limit.
  if (!statusReply) return HelperLost();
  TFrameReader in(*statusReply);
  if (in.Int() == SANE_STATUS_GOOD) return TWRC_SUCCESS;
  return Fail(context, in.Text());
}

uint16_t TSaneManager::HelperLost() {
  // A killed helper had stopped answering; otherwise it ended by itself, and the message says so.
  error_ = helper_.Killed() ? ScannerNotResponding() : ScannerHelperEnded();
  return TWRC_FAILURE;
}

uint16_t TSaneManager::DSM_Entry(TW_IDENTITY*, TW_IDENTITY* dest, uint32_t, uint16_t dat,
                                 uint16_t msg, void* data) {
  // As in TWAIN, a null destination addresses the manager and any other the source.
  return dest ? SourceCall(dat, msg, data) : ManagerCall(dat, msg, data);
}

uint16_t TSaneManager::ManagerCall(uint16_t dat, uint16_t msg, void*) {
  switch (msg) {
    case MSG_OPENDSM:
      if (!helper_.Start())
        return Fail("Starting the scanner helper", SaneHelperProgram().toStdString());
      return StatusResult("Opening the scanner library",
                          helper_.Call(TFrameWriter(TSaneOp::Init).Bytes(), TSaneOp::Status));
    case MSG_CLOSEDSM:
      // The dialog was built on the device, so it goes first.
      dialog_.reset();
      device_.reset();
      helper_.Stop();
      return TWRC_SUCCESS;
    case MSG_USERSELECT:
      return UserSelect();
    case MSG_OPENDS:
      return OpenSource();
    case MSG_CLOSEDS:
      // Nothing is sent to the helper here: its session keeps the SANE device open until the next
      // Open request or its own end.
      dialog_.reset();
      device_.reset();
      return TWRC_SUCCESS;
    default:
      return dat == DAT_STATUS ? TWRC_SUCCESS : TWRC_FAILURE;
  }
}

uint16_t TSaneManager::SourceCall(uint16_t dat, uint16_t msg, void* data) {
  if (!device_) return TWRC_FAILURE;
  switch (dat) {
    case DAT_USERINTERFACE:
      if (msg == MSG_ENABLEDS) return Enable(*static_cast<TW_USERINTERFACE*>(data));
      // Messages other than MSG_ENABLEDS disable the source: its window goes, and so do events the
      // caller hasn't taken.
      dialog_.reset();
      events_.clear();
      return TWRC_SUCCESS;
    case DAT_EVENT: {
      // One queued message is handed out per call. With none queued, the caller handles the event
      // as its own.
      if (events_.empty()) return TWRC_NOTDSEVENT;
      static_cast<TW_EVENT*>(data)->TWMessage = events_.front();
      events_.pop_front();
      return TWRC_DSEVENT;
    }
    case DAT_IMAGENATIVEXFER:
      return Transfer(*static_cast<HDIB*>(data));
    case DAT_PENDINGXFERS:
      return Pending(msg, *static_cast<TW_PENDINGXFERS*>(data));
    case DAT_CAPABILITY:
      return Capability(msg, *static_cast<TW_CAPABILITY*>(data));
    default:
      return dat == DAT_STATUS ? TWRC_SUCCESS : TWRC_FAILURE;
  }
}

uint16_t TSaneManager::UserSelect() {
  TSourceListDialog dialog(helper_, DefaultSource());
  // Cancelling, or accepting without a choice, leaves the stored default as it was.
  if (desktop::Get().RunModal(dialog) != QDialog::Accepted || dialog.Chosen().isEmpty())
    return TWRC_CANCEL;
  SetDefaultSource(dialog.Chosen());
  return TWRC_SUCCESS;
}

uint16_t TSaneManager::OpenSource() {
  // While no source has been stored the name is empty, which SANE takes as a request for the first
  // available device.
  const std::string name = DefaultSource().toStdString();
  const uint16_t result =
      StatusResult("Opening the source",
                   helper_.Call(TFrameWriter(TSaneOp::Open).Text(name).Bytes(), TSaneOp::Status));
  if (result == TWRC_SUCCESS) device_ = std::make_unique<TSaneDevice>(helper_);
  return result;
}

uint16_t TSaneManager::Enable(const TW_USERINTERFACE& ui) {
  // Created even when ShowUI is off, because Transfer shows it for the progress and for
  // cancelling.
  dialog_ = std::make_unique<TScanDialog>(*device_);
  events_.clear();
  nextStarted_ = false;
  if (!ui.ShowUI) {
    // One batch with the current options, then the source asks to be closed.
    events_ = {MSG_XFERREADY, MSG_CLOSEDSREQ};
    return TWRC_SUCCESS;
  }
  // Apply comes before the event is queued, since the caller may start the transfer as soon as it
  // takes the event.
  QObject::connect(dialog_.get(), &TScanDialog::ScanRequested, [this] {
    dialog_->Apply();
    events_.push_back(MSG_XFERREADY);
  });
  QObject::connect(dialog_.get(), &TScanDialog::CloseRequested,
                   [this] { events_.push_back(MSG_CLOSEDSREQ); });
  dialog_->show();
  return TWRC_SUCCESS;
}

uint16_t TSaneManager::Transfer(HDIB& dib) {
  // Asked ahead of the scan: during a page the helper holds the request back until the page ends,
  // and Call would drop the page's frames while waiting for its reply.
  const qint64 expected = device_->ExpectedBytes();
  TScanOutcome outcome;
  // The flag is used up here, so a page started by Pending counts for one transfer. The helper
  // then skips its first start.
  const bool started = std::exchange(nextStarted_, false);
  const bool wasVisible = dialog_->isVisible();
  dialog_->SetScanning(true);
  dialog_->show();
  // A cancelled scan may still end in EOF: the request decides. A helper that doesn't end the
  // scan within its limit is killed.
  bool cancelled = false;
  QTimer stopLimit;
  stopLimit.setSingleShot(true);
  QObject::connect(&stopLimit, &QTimer::timeout, [this] { helper_.Kill(); });
  const auto cancel = QObject::connect(dialog_.get(), &TScanDialog::CancelRequested, [&] {
    // A second cancel neither sends another request nor restarts the limit.
    if (std::exchange(cancelled, true)) return;
    helper_.Send(TFrameWriter(TSaneOp::Cancel).Bytes());
    stopLimit.start(TSaneHelper::kAnswerLimitMs);
  });
  QEventLoop loop;
  // Runs whenever output came or the helper ended. It takes queued frames up to Done and leaves
  // later ones in the queue; a helper that ended without Done also stops the loop.
  QObject::connect(&helper_, &TSaneHelper::Changed, &loop, [&] {
    TSaneOp op;
    std::string fields;
    while (!outcome.ended && helper_.Next(op, fields)) outcome.Take(op, fields);
    dialog_->SetProgress(outcome.bytes, expected);
    if (outcome.ended || !helper_.Alive()) loop.quit();
  });
  helper_.Send(TFrameWriter(TSaneOp::Scan).Int(started).Bytes());
  // With a helper already gone no further Changed would come, and the loop would not end.
  if (helper_.Alive()) loop.exec();
  // The dialog outlives this call, while the handler refers to local variables, so it must be
  // disconnected. The other two connections go with the local timer and loop.
  QObject::disconnect(cancel);
  dialog_->SetScanning(false);
  dialog_->setVisible(wasVisible);
  // Without the helper nothing of the page is kept and the source closes. A helper that
  // crashed while ending a cancelled scan has still ended it.
  const bool lost =
      !outcome.ended || ((cancelled || outcome.status != SANE_STATUS_GOOD) && !device_->Cancel());
  // The source asks to be closed either way. A helper that crashed after a cancel gives
  // TWRC_CANCEL, while one killed at its limit is reported as not responding.
  if (lost) {
    events_.push_back(MSG_CLOSEDSREQ);
    return cancelled && !helper_.Killed() ? uint16_t(TWRC_CANCEL) : HelperLost();
  }
  if (cancelled || outcome.status == SANE_STATUS_CANCELLED) return TWRC_CANCEL;
  if (outcome.status != SANE_STATUS_GOOD) return Fail("Scanning a page", outcome.statusText);
  QByteArray bytes = DibOfFrames(outcome.frames);
  // An empty result means that the frames gave no image, although the scan itself ended well.
  if (bytes.isEmpty()) return Fail("Scanning a page", "Invalid argument");
  dib = NewDib(std::move(bytes));
  return TWRC_XFERDONE;
}

// Backends word their sources differently: "ADF Duplex" and "Automatic Document Feeder" both
// match, in upper or lower case. A device without the option gives an empty value and counts as
// having no feeder.
bool TSaneManager::FeederSource() const {
  return device_->Value("source").contains("Feeder", Qt::CaseInsensitive) ||
         device_->Value("source").contains("ADF", Qt::CaseInsensitive);
}

uint16_t TSaneManager::Pending(uint16_t msg, TW_PENDINGXFERS& pending) {
  pending.Count = 0;
  if (msg == MSG_ENDXFER && FeederSource()) {
    // Another page is pending when the feeder starts one; "no documents" ends the batch.
    nextStarted_ = device_->Start() == SANE_STATUS_GOOD;
    pending.Count = nextStarted_ ? 1 : 0;
  }
  // SANE expects a cancel once no further page is wanted, even after one that was read to its end.
  if (!nextStarted_) device_->Cancel();
  return TWRC_SUCCESS;
}

// Gray mode at depth 1 counts as lineart, since some devices offer black and white that way:
// "Gray" with depth "1" gives 0, with "8" it gives 1.
uint16_t TSaneManager::PixelType() const {
  const QString mode = device_->Value("mode");
  if (mode.contains("Color", Qt::CaseInsensitive)) return kColor;
  if (mode.contains("Lineart", Qt::CaseInsensitive) || device_->Value("depth") == "1")
    return kLineart;
  return kGray;
}

bool TSaneManager::SetPixelType(uint32_t type) {
  const QStringList modes = device_->Choices("mode");
  if (type == kColor) return device_->SetValue("mode", "Color");
  // A device without a Lineart mode goes on below, where gray at depth 1 takes its place.
  if (type == kLineart && modes.contains("Lineart")) return device_->SetValue("mode", "Lineart");
  if (type != kGray && type != kLineart) return false;
  if (!device_->SetValue("mode", "Gray")) return false;
  const bool lineart = type == kLineart;
  // A depth that is already right is not set again: the helper refuses options that can't be set,
  // even when they hold the wanted value.
  return device_->Value("depth") == (lineart ? "1" : "8") ||
         device_->SetValue("depth", lineart ? "1" : "8");
}

uint16_t TSaneManager::Capability(uint16_t msg, TW_CAPABILITY& cap) {
  uint32_t value = 0;
  if (msg == MSG_SET) {
    if (!SetValueOf(cap, value)) return TWRC_FAILURE;
    switch (cap.Cap) {
      case ICAP_PIXELTYPE:
        return SetPixelType(value) ? TWRC_SUCCESS : TWRC_FAILURE;
      case ICAP_BITDEPTH:
        return device_->SetValue("depth", QString::number(value)) ? TWRC_SUCCESS : TWRC_FAILURE;
      case ICAP_UNITS:
        // Accepts just 0, TWAIN's code for inches, the same value that a query returns below.
        return value == 0 ? TWRC_SUCCESS : TWRC_FAILURE;
      case CAP_XFERCOUNT:
        return TWRC_SUCCESS;
      default:
        return TWRC_FAILURE;
    }
  }
  // MSG_GET lists the types on offer; other queries of the pixel type go on to the single value
  // below.
  if (cap.Cap == ICAP_PIXELTYPE && msg == MSG_GET) {
    std::vector<uint16_t> types;
    const QStringList modes = device_->Choices("mode");
    if (modes.contains("Lineart") || device_->Choices("depth").contains("1"))
      types.push_back(kLineart);
    if (modes.contains("Gray")) types.push_back(kGray);
    if (modes.contains("Color")) types.push_back(kColor);
    // Items take two bytes each: lineart, gray and colour add 6 bytes, and a device now in gray
    // gets the current index 1.
    auto* list = NewContainer<TW_ENUMERATION>(2 * types.size());
    const auto current = std::find(types.begin(), types.end(), PixelType()) - types.begin();
    *list = {TWTY_UINT16, uint32_t(types.size()), uint32_t(current), uint32_t(current), {}};
    std::memcpy(list->ItemList, types.data(), 2 * types.size());
    cap.ConType = TWON_ENUMERATION;
    cap.hContainer = list;
    return TWRC_SUCCESS;
  }
  switch (cap.Cap) {
    case ICAP_PIXELTYPE:
      value = PixelType();
      break;
    case ICAP_BITDEPTH:
      // A missing or unreadable depth gives 0.
      value = device_->Value("depth").toUInt();
      break;
    case ICAP_UNITS:
      value = 0;
      break;
    case CAP_XFERCOUNT:
      // A feeder can't tell its number of pages beforehand, so the count is -1, TWAIN's value for
      // that; this is why the container below uses a signed type for it.
      value = FeederSource() ? uint32_t(-1) : 1;
      break;
    default:
      return TWRC_FAILURE;
  }
  cap.ConType = TWON_ONEVALUE;
  cap.hContainer = OneValue(cap.Cap == CAP_XFERCOUNT ? TWTY_INT16 : TWTY_UINT16, value);
  return TWRC_SUCCESS;
}

}  // namespace twain

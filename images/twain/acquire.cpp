/*
 * Drives a TWAIN session through one connection that all functions here share. Its state climbs
 * from 1, nothing loaded, through library loaded, manager open, source open and source enabled (5)
 * to transfer ready (6) and transfer done (7), and the opening and closing functions check it
 * before they act. TWAIN_AcquireDibs climbs these steps, handles events until a picture has come
 * or the source is disabled, then runs the closing steps in reverse. Every call leaves its return
 * code in the connection, where later steps look for results finer than success or failure.
 */
#include "images/twain/acquire.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "images/twain/twainerrors.h"

namespace twain {

namespace {

// Keeps at most 33 bytes of the text; the cleared field then always ends in a zero.
void CopyName(char (&field)[34], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

TW_IDENTITY ApplicationIdentity(uint16_t major, uint16_t minor, uint16_t language, uint16_t country,
                                const std::string& versionText, const std::string& manufacturer,
                                const std::string& family, const std::string& product) {
  TW_IDENTITY id;
  id.Version.MajorNum = major;
  id.Version.MinorNum = minor;
  id.Version.Language = language;
  id.Version.Country = country;
  CopyName(id.Version.Info, versionText);
  id.ProtocolMajor = 1;
  id.ProtocolMinor = 6;
  id.SupportedGroups = DG_CONTROL | DG_IMAGE;
  CopyName(id.Manufacturer, manufacturer);
  CopyName(id.ProductFamily, family);
  CopyName(id.ProductName, product);
  return id;
}

struct TConnection {
  int state = 1;
  std::unique_ptr<TSourceManager> manager;
  TW_IDENTITY appId = ApplicationIdentity(1, 0, 13, 1, "<?>", "<?>", "<?>", "<?>");
  TW_IDENTITY sourceId;
  TW_USERINTERFACE ui;
  TW_PENDINGXFERS pending;
  bool hideSourceUI = false;
  uint16_t lastCode = TWRC_SUCCESS;
  // Besides being the result of an acquisition, a non-null value here ends RunAcquireLoop.
  HDIB lastDib = nullptr;
  std::vector<HDIB> images;
  TPerImageCallback callback = nullptr;
  void* parent = nullptr;
};

TConnection& C() {
  static TConnection connection;
  return connection;
}

// The one way to the manager, so lastCode tells of the latest call. Without a loaded manager the
// call counts as failed. The result is true for TWRC_SUCCESS alone; callers that expect another
// good code, such as TWRC_XFERDONE or TWRC_DSEVENT, read lastCode instead.
bool Call(TW_IDENTITY* dest, uint32_t dg, uint16_t dat, uint16_t msg, void* data) {
  TConnection& c = C();
  c.lastCode = c.manager ? c.manager->DSM_Entry(&c.appId, dest, dg, dat, msg, data)
                         : uint16_t(TWRC_FAILURE);
  return c.lastCode == TWRC_SUCCESS;
}

// A null destination addresses the manager itself rather than a source.
bool CallManager(uint32_t dg, uint16_t dat, uint16_t msg, void* data) {
  return Call(nullptr, dg, dat, msg, data);
}

bool CallSource(uint32_t dg, uint16_t dat, uint16_t msg, void* data) {
  return Call(&C().sourceId, dg, dat, msg, data);
}

// The error box with what the manager knows of the failed step.
void ReportLastError() {
  const std::string detail = C().manager ? C().manager->LastErrorText() : std::string();
  ShowTwainError(detail.empty() ? std::string(kLastError) : std::string(kLastError) + "\n" + detail);
}

// Drops whatever transfers are still pending; the source stays enabled, which is state 5.
void ResetTransfers() {
  if (CallSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &C().pending)) C().state = 5;
}

// Tells the source that the transfer is over. It answers with the number still pending, and any
// nonzero Count means another picture is ready, so the state returns to 6.
void EndTransfer() {
  if (CallSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &C().pending))
    C().state = C().pending.Count != 0 ? 6 : 5;
}

void StoreImage(HDIB dib) {
  TConnection& c = C();
  c.lastDib = dib;
  c.images.push_back(dib);
  // The picture is stored before the callback runs, so the callback can already fetch it with
  // TWAIN_GetDib under the index it is given.
  if (c.callback) c.callback(dib, int(c.images.size()) - 1);
}

// One native transfer from state 6: the picture, or nullptr with the state left at 7 after a
// cancel or at 6 after a failure.
HDIB TransferImage() {
  TConnection& c = C();
  HDIB dib = nullptr;
  CallSource(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &dib);
  // The caller sets it again when a picture has come. After a cancel it stays null, and
  // RunAcquireLoop goes on waiting.
  c.lastDib = nullptr;
  // After either code the source still expects the end of the transfer to be acknowledged, which
  // EndTransfer does.
  if (c.lastCode == TWRC_XFERDONE || c.lastCode == TWRC_CANCEL) c.state = 7;
  return c.lastCode == TWRC_XFERDONE ? dib : nullptr;
}

void TransferAllImages() {
  TConnection& c = C();
  // Each round handles one pending transfer, and EndTransfer decides whether another follows. A
  // cancelled one stores nothing but is still ended; a failed one leaves state 6, is reported, and
  // takes the rest with it.
  while (c.state == 6) {
    if (HDIB dib = TransferImage()) {
      StoreImage(dib);
    } else if (c.state == 6) {
      ReportLastError();
      ResetTransfers();
      return;
    }
    EndTransfer();
    // The table is full: the remaining transfers are dropped.
    if (c.state == 6 && c.images.size() >= size_t(kMaxImages)) ResetTransfers();
  }
}

bool FilterSourceEvent() {
  TConnection& c = C();
  // A source sends events only while it is enabled.
  if (c.state < 5) return false;
  TW_EVENT event;
  CallSource(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
  const bool taken = c.lastCode == TWRC_DSEVENT;
  // The source's message is acted on whether or not it took the event. A close request disables
  // the source, and the drop to state 4 ends RunAcquireLoop.
  if (event.TWMessage == MSG_XFERREADY) {
    c.state = 6;
    TransferAllImages();
  } else if (event.TWMessage == MSG_CLOSEDSREQ) {
    TWAIN_DisableDataSource();
  }
  return taken;
}

void RunAcquireLoop() {
  TConnection& c = C();
  while (c.state >= 5 && !c.lastDib) {
    QCoreApplication::processEvents();
    // The short sleep keeps an idle wait from using up the processor.
    if (!FilterSourceEvent()) QThread::msleep(1);
  }
}

// Goes down in the reverse order of opening. Each step checks the state first, so this also suits
// a start that got only part of the way.
void CloseAll(void* window) {
  TWAIN_DisableDataSource();
  TWAIN_CloseDataSource();
  TWAIN_CloseManager(window);
  TWAIN_UnloadManagerLibrary();
}

// The capability's container, or nullptr after a failed call.
void* GetCapability(uint16_t cap, uint16_t msg, uint16_t conType, uint16_t& returnedType) {
  TW_CAPABILITY capability{cap, conType, nullptr};
  if (!CallSource(DG_CONTROL, DAT_CAPABILITY, msg, &capability)) return nullptr;
  // A source may answer with another container type than the one asked for, so callers branch on
  // this value. They also release the container with std::free.
  returnedType = capability.ConType;
  return capability.hContainer;
}

// TWAIN numbers its integer types 0 to 5, signed before unsigned, in 1, 2 and 4 bytes each.
bool IsIntegerType(uint16_t type) { return type <= 5; }

int ItemSize(uint16_t type) {
  static const int sizes[] = {1, 2, 4, 1, 2, 4, 2, 4, 16, 34, 66, 130, 256};
  return type < 13 ? sizes[type] : 0;
}

// Values are copied byte for byte, so integers of equal size can stand in for each other:
// TWTY_INT16 matches TWTY_UINT16, but a type outside the integers matches only itself.
bool TypesMatch(uint16_t a, uint16_t b) {
  return a == b || (IsIntegerType(a) && IsIntegerType(b) && ItemSize(a) == ItemSize(b));
}

// Filters a list container in place; false when it holds no admissible item.
template <typename Container>
bool FilterList(Container* list, uint32_t mask) {
  // Only 16-bit items pass, because TWAIN_KeepMaskedItems steps through the list two bytes at a
  // time.
  if (list->NumItems == 0 || (list->ItemType != TWTY_UINT16 && list->ItemType != TWTY_INT16))
    return false;
  list->NumItems = TWAIN_KeepMaskedItems(list->ItemList, list->NumItems, mask);
  return list->NumItems != 0;
}

bool SendCapability(uint16_t cap, uint16_t conType, void* container) {
  TW_CAPABILITY capability{cap, conType, container};
  return CallSource(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
}

}  // namespace

// Collects the offered values as bits, then writes the admitted ones back in ascending order
// without duplicates: items 2, 0, 2, 1 with mask 5 become 0, 2 and the result is 2. Each admitted
// bit comes from at least one item, so the new list never outgrows the old one.
uint32_t TWAIN_KeepMaskedItems(uint8_t* items, uint32_t count, uint32_t mask) {
  uint32_t offered = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t value;
    std::memcpy(&value, items + 2 * i, 2);
    // The remainder keeps the shift within 32 bits.
    offered |= 1u << (value % 32);
  }
  const uint32_t admitted = offered & mask;
  uint32_t kept = 0;
  for (uint16_t value = 0; value < 32; ++value) {
    if (!(admitted & (1u << value))) continue;
    std::memcpy(items + 2 * kept, &value, 2);
    ++kept;
  }
  return kept;
}

bool TWAIN_LoadManagerLibrary() {
  TConnection& c = C();
  if (c.state >= 2) return true;
  c.manager = LoadManager();
  if (c.manager) c.state = 2;
  return c.state >= 2;
}

bool TWAIN_OpenManager(void* window) {
  TConnection& c = C();
  c.parent = window;
  // Loads the library first if need be. With the manager already open no call is made and the
  // answer is true.
  if (c.state < 3 && TWAIN_LoadManagerLibrary() &&
      CallManager(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &c.parent))
    c.state = 3;
  return c.state >= 3;
}

bool TWAIN_OpenDefaultDataSource() {
  TConnection& c = C();
  if (c.state != 3) return false;
  // A blank identity asks the manager for the default source. The manager fills in the one it
  // opened, and CallSource uses that as its destination from then on.
  c.sourceId = TW_IDENTITY{};
  if (!CallManager(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &c.sourceId)) return false;
  c.state = 4;
  return true;
}

bool TWAIN_EnableDataSource(void* window) {
  TConnection& c = C();
  if (c.state != 4) return false;
  c.ui = TW_USERINTERFACE{!c.hideSourceUI, false, window};
  CallSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &c.ui);
  // Only an outright failure counts. Under TWAIN a source that cannot hide its window answers with
  // a code other than success and is enabled all the same.
  if (c.lastCode == TWRC_FAILURE) return false;
  c.state = 5;
  return true;
}

bool TWAIN_DisableDataSource() {
  TConnection& c = C();
  // Sent from state 5 alone, so pending transfers have to be ended or reset first.
  if (c.state == 5 && CallSource(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &c.ui)) c.state = 4;
  return c.state <= 4;
}

bool TWAIN_CloseDataSource() {
  TConnection& c = C();
  // With nothing left to close, no older error code remains behind.
  c.lastCode = TWRC_SUCCESS;
  if (c.state == 5) TWAIN_DisableDataSource();
  if (c.state == 4 && CallManager(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &c.sourceId)) c.state = 3;
  return c.state <= 3;
}

bool TWAIN_CloseManager(void* window) {
  TConnection& c = C();
  c.lastCode = TWRC_SUCCESS;
  c.parent = window;
  // TWAIN_CloseDataSource is also true below state 3, where there is no open manager to close,
  // hence the second test.
  if (TWAIN_CloseDataSource() && c.state == 3 &&
      CallManager(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &c.parent))
    c.state = 2;
  return c.state <= 2;
}

bool TWAIN_UnloadManagerLibrary() {
  TConnection& c = C();
  if (c.state == 2) {
    c.manager.reset();
    c.state = 1;
  }
  return c.state == 1;
}

bool TWAIN_ManagerPresent() {
  static int answer = 0;  // 0 not asked, 1 yes, 2 no
  if (C().manager) return true;
  if (answer == 0) {
    // The library is tried once and unloaded again; later calls use the remembered answer.
    answer = TWAIN_LoadManagerLibrary() ? 1 : 2;
    TWAIN_UnloadManagerLibrary();
  }
  return answer == 1;
}

int TWAIN_SelectImageSource(void* window) {
  int result = 0;
  if (!TWAIN_LoadManagerLibrary()) {
    ShowTwainError(kUnableToLoad);
  } else if (!TWAIN_OpenManager(window)) {
    ShowTwainError(kUnableToOpen);
    TWAIN_UnloadManagerLibrary();
  } else {
    TW_IDENTITY chosen;
    // The chosen identity is not kept here: the manager makes the user's choice the default
    // source, which TWAIN_OpenDefaultDataSource opens later. Cancelling the dialog gives 0.
    result = CallManager(DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &chosen) ? 1 : 0;
    TWAIN_CloseManager(window);
    TWAIN_UnloadManagerLibrary();
  }
  return result;
}

HDIB TWAIN_AcquireDibs(void* window, uint32_t pixelTypes) {
  TConnection& c = C();
  c.lastDib = nullptr;
  // Forgets the handles without freeing them, so pictures of an earlier acquisition should be
  // released with TWAIN_FreeAcquiredDibs before this call.
  c.images.clear();
  if (!TWAIN_LoadManagerLibrary()) {
    ShowTwainError(kUnableToLoad);
  } else if (!TWAIN_OpenManager(window)) {
    ShowTwainError(kUnableToOpen);
  } else if (!TWAIN_OpenDefaultDataSource() || !TWAIN_LimitPixelTypes(pixelTypes) ||
             !TWAIN_EnableDataSource(window)) {
    // The three steps stop at the first that fails. Their order matters: pixel types can be
    // limited only in state 4, after opening the source and before enabling it.
    ReportLastError();
  } else {
    auto* widget = static_cast<QWidget*>(window);
    // The loop below handles the application's events too, so the parent is disabled to keep the
    // user from working in it meanwhile.
    if (widget) widget->setEnabled(false);
    RunAcquireLoop();
    if (widget) widget->setEnabled(true);
  }
  // Runs after failures as well; closing does not touch lastDib.
  CloseAll(window);
  return c.lastDib;
}

// Takes one picture and drops the others still pending. It is kept in lastDib alone: neither the
// image list nor the callback learns of it. True only when the source is back in state 5.
bool TWAIN_TransferOneImage() {
  TConnection& c = C();
  if (c.state != 6) return false;
  c.lastDib = TransferImage();
  if (c.state == 7) EndTransfer();
  if (c.state == 6) ResetTransfers();
  return c.state == 5;
}

HDIB TWAIN_LastDib() { return C().lastDib; }
void TWAIN_SetStateForTests(int state) { C().state = state; }

void TWAIN_SetApplicationIdentity(uint16_t major, uint16_t minor, uint16_t language,
                                  uint16_t country, const std::string& versionText,
                                  const std::string& manufacturer, const std::string& family,
                                  const std::string& product) {
  C().appId = ApplicationIdentity(major, minor, language, country, versionText, manufacturer,
                                  family, product);
}

void TWAIN_FreeAcquiredDibs() {
  TConnection& c = C();
  for (HDIB dib : c.images) TWAIN_FreeDib(dib);
  c.images.clear();
  c.lastDib = nullptr;
}

int TWAIN_GetDibCount() { return int(C().images.size()); }

HDIB TWAIN_GetDib(int index) {
  return index >= 0 && index < TWAIN_GetDibCount() ? C().images[size_t(index)] : nullptr;
}

int TWAIN_CurrentState() { return C().state; }
bool TWAIN_HideSourceUI() { return C().hideSourceUI; }
void TWAIN_SetHideSourceUI(bool hide) { C().hideSourceUI = hide; }
uint16_t TWAIN_LastReturnCode() { return C().lastCode; }
void TWAIN_SetPerImageCallback(TPerImageCallback callback) { C().callback = callback; }
void TWAIN_RemovePerImageCallback() { C().callback = nullptr; }

bool TWAIN_LimitPixelTypes(uint32_t mask) {
  if (C().state != 4) return false;
  // An empty mask means no limit, and the source is not asked at all.
  if (mask == 0) return true;
  uint16_t conType = 0;
  void* container = GetCapability(ICAP_PIXELTYPE, MSG_GET, TWON_ENUMERATION, conType);
  if (!container) return false;
  bool ok = false;
  if (conType == TWON_ENUMERATION) {
    auto* list = static_cast<TW_ENUMERATION*>(container);
    // The old positions may lie beyond the shortened list, so both go back to its first item.
    list->CurrentIndex = 0;
    list->DefaultIndex = 0;
    ok = FilterList(list, mask) && SendCapability(ICAP_PIXELTYPE, conType, container);
  } else if (conType == TWON_ARRAY) {
    ok = FilterList(static_cast<TW_ARRAY*>(container), mask) &&
         SendCapability(ICAP_PIXELTYPE, conType, container);
  } else if (conType == TWON_ONEVALUE) {
    // There is no list to shorten, so the value is only tested and nothing is sent back: mask 6
    // admits 1 and 2.
    const uint32_t value = static_cast<TW_ONEVALUE*>(container)->Item;
    ok = value < 32 && (mask & (1u << value));
  }
  std::free(container);
  return ok;
}

bool TWAIN_WriteCapOneValue(uint16_t cap, uint16_t itemType, uint32_t value) {
  if (C().state != 4) {
    ShowTwainError(kSetOutsideState4);
    return false;
  }
  auto* one = static_cast<TW_ONEVALUE*>(std::calloc(1, sizeof(TW_ONEVALUE)));
  if (!one) {
    ShowTwainError(kInsufficientMemory);
    return false;
  }
  one->ItemType = itemType;
  one->Item = value;
  const bool ok = SendCapability(cap, TWON_ONEVALUE, one);
  std::free(one);
  return ok;
}

bool TWAIN_ReadCapCurrentValue(uint16_t cap, uint16_t itemType, void* destination) {
  if (C().state < 4) {
    ShowTwainError(kGetBelowState4);
    return false;
  }
  uint16_t conType = 0;
  void* container = GetCapability(cap, MSG_GETCURRENT, TWON_ONEVALUE, conType);
  if (!container || !destination) return false;
  bool ok = false;
  if (conType == TWON_ENUMERATION) {
    const auto* list = static_cast<TW_ENUMERATION*>(container);
    // The index must lie inside the list before it is used to find the item.
    ok = list->CurrentIndex < list->NumItems && TypesMatch(list->ItemType, itemType);
    if (ok)
      std::memcpy(destination, list->ItemList + size_t(list->CurrentIndex) * ItemSize(list->ItemType),
                  ItemSize(itemType));
  } else if (conType == TWON_ONEVALUE) {
    const auto* one = static_cast<TW_ONEVALUE*>(container);
    ok = TypesMatch(one->ItemType, itemType);
    if (ok) std::memcpy(destination, &one->Item, ItemSize(itemType));
  }
  std::free(container);
  return ok;
}

namespace {

// Gives 0 when the reading fails, which callers cannot tell from a true 0.
uint16_t ReadUint16(uint16_t cap) {
  uint16_t value = 0;
  return TWAIN_ReadCapCurrentValue(cap, TWTY_UINT16, &value) ? value : 0;
}

}  // namespace

int TWAIN_ModuleVersion() { return 106; }
bool TWAIN_SetTransferCount(int16_t count) {
  // The step through uint16_t keeps the sign out of the upper half: -1, TWAIN's count for any
  // number of pictures, is sent as 0x0000FFFF.
  return TWAIN_WriteCapOneValue(CAP_XFERCOUNT, TWTY_INT16, uint32_t(uint16_t(count)));
}
uint16_t TWAIN_ReadUnits() { return ReadUint16(ICAP_UNITS); }
uint16_t TWAIN_ReadBitDepth() { return ReadUint16(ICAP_BITDEPTH); }
uint16_t TWAIN_ReadPixelType() { return ReadUint16(ICAP_PIXELTYPE); }
bool TWAIN_WriteUnits(uint16_t units) { return TWAIN_WriteCapOneValue(ICAP_UNITS, TWTY_UINT16, units); }
bool TWAIN_WriteBitDepth(uint16_t depth) {
  return TWAIN_WriteCapOneValue(ICAP_BITDEPTH, TWTY_UINT16, depth);
}
bool TWAIN_WritePixelType(uint16_t type) {
  return TWAIN_WriteCapOneValue(ICAP_PIXELTYPE, TWTY_UINT16, type);
}

}  // namespace twain

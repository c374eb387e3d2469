/*
 * Plays a TWAIN source manager and its source inside the process, so acquisition code can run
 * without a device. Install resets the shared settings, record and transfer counter and registers
 * the loader, which makes a new TFake per load. DSM_Entry logs each call, then answers by data
 * type from the settings. Events and transfer codes are taken off queues in those settings, so a
 * run uses them up and Install has to come before the next one.
 */
#include "tests/images/fake_source_manager.h"

#include <cstdlib>
#include <cstring>

#include "images/twain/acquire.h"
#include "images/twain/dib.h"

namespace fakesm {

using namespace twain;

namespace {

TSettings settings;
TRecord record;
int transfers = 0;

void* PixelContainer() {
  const uint32_t n = uint32_t(settings.pixelTypes.size());
  const auto type = settings.pixelItemType;
  if (settings.pixelConType == TWON_ONEVALUE) {
    auto* one = static_cast<TW_ONEVALUE*>(std::calloc(1, sizeof(TW_ONEVALUE)));
    one->ItemType = type;
    one->Item = settings.pixelTypes.empty() ? 0 : settings.pixelTypes[0];
    return one;
  }
  if (settings.pixelConType == TWON_ARRAY) {
    auto* list = static_cast<TW_ARRAY*>(std::calloc(1, sizeof(TW_ARRAY) + 2 * n));
    *list = {type, n, {}};
    std::memcpy(list->ItemList, settings.pixelTypes.data(), 2 * n);
    return list;
  }
  // Any other container kind gets the enumeration layout, while Capability still reports the kind
  // set in pixelConType. Current and default index are both 1, which with the default items {0, 1,
  // 2} selects pixel type 1.
  auto* list = static_cast<TW_ENUMERATION*>(std::calloc(1, sizeof(TW_ENUMERATION) + 2 * n));
  *list = {type, n, 1, 1, {}};
  std::memcpy(list->ItemList, settings.pixelTypes.data(), 2 * n);
  return list;
}

// n counts 16-bit items, so 2 * n bytes are copied. The bytes go through memcpy because the list
// is declared as plain bytes.
std::vector<uint16_t> Items(const uint8_t* items, uint32_t n) {
  std::vector<uint16_t> values(n);
  std::memcpy(values.data(), items, 2 * n);
  return values;
}

uint16_t Capability(uint16_t msg, TW_CAPABILITY& cap) {
  if (msg == MSG_GET) {
    cap.ConType = settings.pixelConType;
    cap.hContainer = PixelContainer();
    return TWRC_SUCCESS;
  }
  if (msg == MSG_GETCURRENT) {
    // The current value is a fixed 2, whatever pixelTypes holds.
    auto* one = static_cast<TW_ONEVALUE*>(std::calloc(1, sizeof(TW_ONEVALUE)));
    *one = {TWTY_UINT16, 2};
    cap.ConType = TWON_ONEVALUE;
    cap.hContainer = one;
    return TWRC_SUCCESS;
  }
  // Every message other than the two above is taken as a set. The container is recorded even when
  // acceptSet makes the answer a failure, so tests can inspect a refused request.
  record.setConType = cap.ConType;
  if (cap.ConType == TWON_ENUMERATION) {
    auto* list = static_cast<TW_ENUMERATION*>(cap.hContainer);
    record.setItems = Items(list->ItemList, list->NumItems);
    record.setCurrentIndex = list->CurrentIndex;
    record.setDefaultIndex = list->DefaultIndex;
  } else if (cap.ConType == TWON_ARRAY) {
    auto* list = static_cast<TW_ARRAY*>(cap.hContainer);
    record.setItems = Items(list->ItemList, list->NumItems);
  } else if (cap.ConType == TWON_ONEVALUE) {
    record.setOneValue = static_cast<TW_ONEVALUE*>(cap.hContainer)->Item;
  }
  return settings.acceptSet ? TWRC_SUCCESS : TWRC_FAILURE;
}

uint16_t Transfer(void* data) {
  uint16_t code = TWRC_XFERDONE;
  if (!settings.transferCodes.empty()) {
    code = settings.transferCodes.front();
    settings.transferCodes.pop_front();
  }
  if (code == TWRC_XFERDONE) {
    // One 24-bit pixel takes 3 bytes and a DIB row is padded to a multiple of 4, hence the 4 bytes
    // after the header.
    QByteArray bytes(kInfoHeaderSize + 4, '\0');
    WriteU32(bytes, 0, kInfoHeaderSize);
    WriteU32(bytes, 4, 1);
    WriteU32(bytes, 8, 1);
    WriteU16(bytes, 12, 1);
    WriteU16(bytes, 14, 24);
    WriteU32(bytes, kInfoHeaderSize, uint32_t(transfers));
    *static_cast<HDIB*>(data) = NewDib(bytes);
  }
  // Failed and cancelled transfers count too: if the first one fails, the first image handed out
  // carries number 1.
  ++transfers;
  return code;
}

class TFake : public TSourceManager {
 public:
  uint16_t DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY*, uint32_t, uint16_t dat, uint16_t msg,
                     void* data) override {
    record.calls.emplace_back(dat, msg);
    record.origin = *origin;
    switch (dat) {
      case DAT_IDENTITY:
        if (msg == MSG_USERSELECT) return settings.userSelects ? TWRC_SUCCESS : TWRC_CANCEL;
        if (msg == MSG_OPENDS) return settings.sourceOpens ? TWRC_SUCCESS : TWRC_FAILURE;
        return TWRC_SUCCESS;
      case DAT_EVENT: {
        auto* event = static_cast<TW_EVENT*>(data);
        if (settings.events.empty()) return TWRC_NOTDSEVENT;
        event->TWMessage = settings.events.front();
        settings.events.pop_front();
        // Each event handed out refills the batch, not just MSG_XFERREADY.
        pending = settings.pages;
        return TWRC_DSEVENT;
      }
      case DAT_CAPABILITY:
        return Capability(msg, *static_cast<TW_CAPABILITY*>(data));
      case DAT_IMAGENATIVEXFER:
        return Transfer(data);
      case DAT_PENDINGXFERS:
        // Ending a transfer leaves one image fewer, so pages = 3 reports 2, 1, 0. Any other
        // message drops the rest of the batch.
        pending = msg == MSG_ENDXFER ? pending - 1 : 0;
        static_cast<TW_PENDINGXFERS*>(data)->Count = uint16_t(pending);
        return TWRC_SUCCESS;
      default:
        return TWRC_SUCCESS;
    }
  }

 private:
  int pending = 0;
};

std::unique_ptr<TSourceManager> Load() {
  return settings.loadable ? std::make_unique<TFake>() : nullptr;
}

}  // namespace

TSettings& Settings() { return settings; }
TRecord& Record() { return record; }

void Install() {
  settings = TSettings{};
  record = TRecord{};
  transfers = 0;
  SetManagerLoader(Load);
}

void FreeAcquired() { TWAIN_FreeAcquiredDibs(); }

int TransferNumber(void* dib) {
  // The mask keeps the three colour bytes and drops the fourth, which is row padding.
  return int(ReadU32(static_cast<HDIB>(dib)->bytes, kInfoHeaderSize) & 0xFFFFFF);
}

}  // namespace fakesm

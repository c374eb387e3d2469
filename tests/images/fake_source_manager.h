#pragma once
// An in-process source manager with one source: it records the calls and answers from its
// settings.
#include <deque>
#include <utility>
#include <vector>

#include "platform/twain/sourcemanager.h"

namespace fakesm {

struct TSettings {
  bool loadable = true;
  bool userSelects = true;
  bool sourceOpens = true;
  // What process-event hands out in turn; then nothing.
  std::deque<uint16_t> events{twain::MSG_XFERREADY, twain::MSG_CLOSEDSREQ};
  int pages = 1;                       // images pending in a batch
  std::deque<uint16_t> transferCodes;  // per transfer; XFERDONE when empty
  // The pixel-type container returned by MSG_GET.
  uint16_t pixelConType = twain::TWON_ENUMERATION;
  uint16_t pixelItemType = twain::TWTY_UINT16;
  std::vector<uint16_t> pixelTypes{0, 1, 2};
  bool acceptSet = true;
};

struct TRecord {
  std::vector<std::pair<uint16_t, uint16_t>> calls;  // (data type, message)
  std::vector<uint16_t> setItems;                    // items of the last MSG_SET container
  uint32_t setCurrentIndex = 0xAAAA;
  uint32_t setDefaultIndex = 0xAAAA;
  uint16_t setConType = 0;
  uint32_t setOneValue = 0;
  twain::TW_IDENTITY origin;  // the application identity of the last call
};

TSettings& Settings();
TRecord& Record();
// Installs the fake as the manager with fresh settings and record.
void Install();
// Frees the images of the last acquisition.
void FreeAcquired();
// The DIB handed out by the n-th transfer (0-based) is a 1×1 24-bit one whose blue byte is n.
int TransferNumber(void* dib);

}  // namespace fakesm

#pragma once
// The scanner source manager's single entry point with its calls, records and return codes.
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <string>

namespace twain {

enum : uint16_t {
  TWRC_SUCCESS = 0, TWRC_FAILURE = 1, TWRC_CANCEL = 3, TWRC_DSEVENT = 4, TWRC_NOTDSEVENT = 5,
  TWRC_XFERDONE = 6
};
enum : uint32_t { DG_CONTROL = 1, DG_IMAGE = 2 };
enum : uint16_t {
  DAT_CAPABILITY = 1, DAT_EVENT = 2, DAT_IDENTITY = 3, DAT_PARENT = 4, DAT_PENDINGXFERS = 5,
  DAT_STATUS = 8, DAT_USERINTERFACE = 9, DAT_IMAGENATIVEXFER = 0x0104
};
enum : uint16_t {
  MSG_GET = 1, MSG_GETCURRENT = 2, MSG_SET = 6, MSG_RESET = 0x0007, MSG_XFERREADY = 0x0101,
  MSG_CLOSEDSREQ = 0x0102, MSG_OPENDSM = 0x0301, MSG_CLOSEDSM = 0x0302, MSG_OPENDS = 0x0401,
  MSG_CLOSEDS = 0x0402, MSG_USERSELECT = 0x0403, MSG_DISABLEDS = 0x0501, MSG_ENABLEDS = 0x0502,
  MSG_PROCESSEVENT = 0x0601, MSG_ENDXFER = 0x0701
};
enum : uint16_t { TWON_ARRAY = 3, TWON_ENUMERATION = 4, TWON_ONEVALUE = 5 };
enum : uint16_t { TWTY_INT16 = 1, TWTY_UINT16 = 4 };
enum : uint16_t { CAP_XFERCOUNT = 0x0001, ICAP_PIXELTYPE = 0x0101, ICAP_UNITS = 0x0102, ICAP_BITDEPTH = 0x112B };

// A native transfer's picture: a packed DIB behind an opaque handle.
struct TDib {
  QByteArray bytes;
};
using HDIB = TDib*;
HDIB NewDib(QByteArray bytes);

struct TW_VERSION {
  uint16_t MajorNum = 0;
  uint16_t MinorNum = 0;
  uint16_t Language = 0;
  uint16_t Country = 0;
  char Info[34] = {};
};

struct TW_IDENTITY {
  uint32_t Id = 0;
  TW_VERSION Version;
  uint16_t ProtocolMajor = 0;
  uint16_t ProtocolMinor = 0;
  uint32_t SupportedGroups = 0;
  char Manufacturer[34] = {};
  char ProductFamily[34] = {};
  char ProductName[34] = {};
};

struct TW_USERINTERFACE {
  bool ShowUI = true;
  bool ModalUI = false;
  void* hParent = nullptr;
};

struct TW_EVENT {
  void* pEvent = nullptr;
  uint16_t TWMessage = 0;
};

struct TW_PENDINGXFERS {
  uint16_t Count = 0;
};

// A container is a block from std::malloc that the receiver frees with std::free.
struct TW_CAPABILITY {
  uint16_t Cap = 0;
  uint16_t ConType = 0;
  void* hContainer = nullptr;
};

#pragma pack(push, 2)
struct TW_ONEVALUE {
  uint16_t ItemType;
  uint32_t Item;
};
struct TW_ARRAY {
  uint16_t ItemType;
  uint32_t NumItems;
  uint8_t ItemList[1];
};
struct TW_ENUMERATION {
  uint16_t ItemType;
  uint32_t NumItems;
  uint32_t CurrentIndex;
  uint32_t DefaultIndex;
  uint8_t ItemList[1];
};
#pragma pack(pop)

class TSourceManager {
 public:
  virtual ~TSourceManager() = default;
  // One call: origin, destination (none for the manager), data group, data type, message, data.
  virtual uint16_t DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest, uint32_t dg, uint16_t dat,
                             uint16_t msg, void* data) = 0;
  // What went wrong in the last failed call, for the error box; empty when nothing is known.
  virtual std::string LastErrorText() const { return {}; }
};

// Makes the manager when its library can be loaded, else nothing. SANE unless tests put their
// own in (nullptr restores SANE).
using TManagerLoader = std::unique_ptr<TSourceManager> (*)();
void SetManagerLoader(TManagerLoader loader);
std::unique_ptr<TSourceManager> LoadManager();

}  // namespace twain

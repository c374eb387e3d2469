#pragma once
// The source manager over SANE: sources are SANE devices; the choice of source is kept in the
// settings store as the default source. SANE runs in the scanner helper, started when the
// manager opens and stopped when it closes.
#include <deque>
#include <memory>

#include "platform/twain/sanedevice.h"
#include "platform/twain/sanehelper.h"
#include "platform/twain/scandialog.h"
#include "platform/twain/sourcemanager.h"

namespace twain {

class TSaneManager : public TSourceManager {
 public:
  TSaneManager() = default;
  ~TSaneManager() override;
  uint16_t DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest, uint32_t dg, uint16_t dat,
                     uint16_t msg, void* data) override;
  std::string LastErrorText() const override { return error_; }

  // The source's window while the source is enabled (tests press its buttons).
  TScanDialog* Dialog() const { return dialog_.get(); }

 private:
  uint16_t ManagerCall(uint16_t dat, uint16_t msg, void* data);
  uint16_t SourceCall(uint16_t dat, uint16_t msg, void* data);
  uint16_t Fail(const char* context, const std::string& status);
  uint16_t StatusResult(const char* context, const std::optional<std::string>& statusReply);
  // The scan ended with the helper: it was killed for not answering or ended on its own.
  uint16_t HelperLost();
  uint16_t UserSelect();
  uint16_t OpenSource();
  uint16_t Enable(const TW_USERINTERFACE& ui);
  uint16_t Transfer(HDIB& dib);
  uint16_t Pending(uint16_t msg, TW_PENDINGXFERS& pending);
  uint16_t Capability(uint16_t msg, TW_CAPABILITY& cap);
  uint16_t PixelType() const;
  bool SetPixelType(uint32_t type);
  bool FeederSource() const;

  TSaneHelper helper_;
  std::unique_ptr<TSaneDevice> device_;
  std::unique_ptr<TScanDialog> dialog_;
  std::deque<uint16_t> events_;
  bool nextStarted_ = false;
  std::string error_;
};

// The default source in the settings store; "" lets SANE take its first device.
QString DefaultSource();
void SetDefaultSource(const QString& name);

// Shown when a scan ends with the helper.
std::string ScannerNotResponding();
std::string ScannerHelperEnded();

// The loader that the program installs: SANE when the helper program is there.
std::unique_ptr<TSourceManager> LoadSaneManager();

}  // namespace twain

// The acquisition connection against the in-process source manager.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "images/twain/acquire.h"
#include "images/twain/acquireto.h"
#include "images/twain/twainerrors.h"
#include "platform/files/files.h"
#include "tests/images/fake_source_manager.h"
#include "tests/support/test_env.h"

namespace {

using namespace twain;
using Calls = std::vector<std::pair<uint16_t, uint16_t>>;

// Each test starts with a newly installed fake manager and must end with the connection back in
// state 1. A test that opens the manager by hand therefore closes and unloads it itself, or
// TearDown fails.
class TwainAcquire : public testing::Test {
 protected:
  void SetUp() override { fakesm::Install(); }
  void TearDown() override {
    fakesm::FreeAcquired();
    EXPECT_EQ(TWAIN_CurrentState(), 1);
  }
  // Texts of the message boxes the scripted desktop recorded, in the order shown, so a test can
  // check both what was reported and how often.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& m : testenv::Desktop().shown) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(TwainAcquire, SelectionOpensAndClosesTheManager) {
  EXPECT_EQ(TWAIN_SelectImageSource(nullptr), 1);
  EXPECT_EQ(fakesm::Record().calls, (Calls{{DAT_PARENT, MSG_OPENDSM},
                                           {DAT_IDENTITY, MSG_USERSELECT},
                                           {DAT_PARENT, MSG_CLOSEDSM}}));
  // Only the user's answer changes here. Backing out of the selection returns 0 and is no error,
  // so no message may appear.
  fakesm::Settings().userSelects = false;
  EXPECT_EQ(TWAIN_SelectImageSource(nullptr), 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TwainAcquire, MissingManagerIsReported) {
  fakesm::Settings().loadable = false;
  EXPECT_EQ(TWAIN_SelectImageSource(nullptr), 0);
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  // Selection and acquisition each report the failure once, hence two equal texts.
  EXPECT_EQ(Messages(), (std::vector<std::string>(2, std::string(kUnableToLoad))));
  // With nothing loaded there is no entry point to call, so the fake must have recorded nothing.
  EXPECT_TRUE(fakesm::Record().calls.empty());
}

TEST_F(TwainAcquire, OneScanRunsThroughEveryState) {
  HDIB dib = TWAIN_AcquireDibs(nullptr, 0);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(TWAIN_GetDibCount(), 1);
  EXPECT_EQ(TWAIN_GetDib(0), dib);
  // An index past the last picture gives null.
  EXPECT_EQ(TWAIN_GetDib(1), nullptr);
  // The whole sequence is compared, so a missing, extra or swapped call fails. What was opened on
  // the way up is closed in reverse: the user interface, the source, then the manager.
  EXPECT_EQ(fakesm::Record().calls,
            (Calls{{DAT_PARENT, MSG_OPENDSM}, {DAT_IDENTITY, MSG_OPENDS},
                   {DAT_USERINTERFACE, MSG_ENABLEDS}, {DAT_EVENT, MSG_PROCESSEVENT},
                   {DAT_IMAGENATIVEXFER, MSG_GET}, {DAT_PENDINGXFERS, MSG_ENDXFER},
                   {DAT_USERINTERFACE, MSG_DISABLEDS}, {DAT_IDENTITY, MSG_CLOSEDS},
                   {DAT_PARENT, MSG_CLOSEDSM}}));
}

TEST_F(TwainAcquire, FeederFillsSlotsAndReturnsTheLast) {
  fakesm::Settings().pages = 10;
  std::vector<int> seen;
  // The callback is a lambda without captures and cannot reach the local vector. A static pointer
  // can be used without capture, so it carries the address across.
  static std::vector<int>* seenSlots = nullptr;
  seenSlots = &seen;
  TWAIN_SetPerImageCallback([](HDIB, int index) { seenSlots->push_back(index); });
  HDIB last = TWAIN_AcquireDibs(nullptr, 0);
  // Removed before the test ends, because the callback writes through a pointer to the local
  // vector.
  TWAIN_RemovePerImageCallback();
  ASSERT_EQ(TWAIN_GetDibCount(), 10);
  EXPECT_EQ(last, TWAIN_GetDib(9));
  // Slot i must hold transfer i, so the pages keep the order in which they were fed.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(fakesm::TransferNumber(TWAIN_GetDib(i)), i);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The feeder offers 1200 pages, more than the table holds. Acquisition has to stop at kMaxImages,
// return the picture in the last slot and tell the source to drop the pages still pending.
TEST_F(TwainAcquire, TableStopsAt999AndResetsTheRest) {
  fakesm::Settings().pages = 1200;
  HDIB last = TWAIN_AcquireDibs(nullptr, 0);
  ASSERT_EQ(TWAIN_GetDibCount(), kMaxImages);
  EXPECT_EQ(last, TWAIN_GetDib(kMaxImages - 1));
  int transfers = 0;
  // Adds 1 for each native transfer call. The total shows that no page beyond the table was
  // fetched and then thrown away.
  for (const auto& call : fakesm::Record().calls) transfers += call.first == DAT_IMAGENATIVEXFER;
  EXPECT_EQ(transfers, kMaxImages);
  EXPECT_NE(std::find(fakesm::Record().calls.begin(), fakesm::Record().calls.end(),
                      std::make_pair(uint16_t(DAT_PENDINGXFERS), uint16_t(MSG_RESET))),
            fakesm::Record().calls.end());
}

TEST_F(TwainAcquire, CancelledAndFailedTransfers) {
  // A cancelled batch leaves the dialog open; the next batch completes.
  fakesm::Settings().events = {MSG_XFERREADY, MSG_XFERREADY};
  // Only the first transfer is given a code. The first ready event meets the cancel, and the
  // second brings the one picture counted below.
  fakesm::Settings().transferCodes = {TWRC_CANCEL};
  EXPECT_NE(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(TWAIN_GetDibCount(), 1);
  fakesm::FreeAcquired();

  // A failing transfer resets the batch; closing the dialog ends with nothing.
  fakesm::Install();
  fakesm::Settings().pages = 3;
  // The first of three pages fails. No picture is kept, and the connection still has to unwind to
  // state 1.
  fakesm::Settings().transferCodes = {TWRC_FAILURE};
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(TWAIN_GetDibCount(), 0);
  EXPECT_EQ(TWAIN_CurrentState(), 1);
}

// A failed open must not leave the manager open: the error is shown once, and closing the manager
// is the last call made.
TEST_F(TwainAcquire, SourceThatDoesNotOpenIsReportedAndClosedDown) {
  fakesm::Settings().sourceOpens = false;
  EXPECT_EQ(TWAIN_AcquireDibs(nullptr, 0), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kLastError)});
  EXPECT_EQ(fakesm::Record().calls.back(), std::make_pair(uint16_t(DAT_PARENT), uint16_t(MSG_CLOSEDSM)));
}

// Limiting keeps the offered pixel types whose bit is set in the mask and sends that list back to
// the source. Each case gives a container, the values offered, the mask, the expected result and
// the list sent.
TEST_F(TwainAcquire, LimitingPixelTypesPerContainer) {
  struct Case {
    uint16_t conType;
    uint16_t itemType;
    std::vector<uint16_t> offered;
    uint32_t mask;
    bool ok;
    std::vector<uint16_t> sent;
  };
  // In the first case mask 0b101 has bits 0 and 2, so {2, 0, 1, 2} is sent as {0, 2}, sorted and
  // without the repeat. In the second, 34 mod 32 = 2 matches bit 2 and is sent as 2. A single
  // value is only checked against the mask, so nothing is sent for it.
  const Case cases[] = {
      {TWON_ENUMERATION, TWTY_UINT16, {2, 0, 1, 2}, 0b101, true, {0, 2}},
      {TWON_ENUMERATION, TWTY_INT16, {34, 1}, 0b100, true, {2}},  // values count mod 32
      {TWON_ENUMERATION, TWTY_UINT16, {1}, 0b100, false, {}},
      {TWON_ENUMERATION, TWTY_UINT16, {}, 0b100, false, {}},
      {TWON_ENUMERATION, 5 /* uint32 */, {1, 0}, 0b1, false, {}},
      {TWON_ARRAY, TWTY_UINT16, {3, 1, 0}, 0b1010, true, {1, 3}},
      {TWON_ONEVALUE, TWTY_UINT16, {2}, 0b100, true, {}},
      {TWON_ONEVALUE, TWTY_UINT16, {2}, 0b011, false, {}},
      {7, TWTY_UINT16, {2}, 0b100, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "container " << c.conType << " mask " << c.mask);
    fakesm::Install();
    fakesm::Settings().pixelConType = c.conType;
    fakesm::Settings().pixelItemType = c.itemType;
    fakesm::Settings().pixelTypes = c.offered;
    ASSERT_TRUE(TWAIN_OpenManager(nullptr) && TWAIN_OpenDefaultDataSource());
    // The && makes sure the limit is tried only once the source is enabled, where it has to be
    // refused.
    EXPECT_FALSE(TWAIN_EnableDataSource(nullptr) && TWAIN_LimitPixelTypes(c.mask));  // state 5
    // Leaves the enabled state, so that the same call with the same mask now gives the case's own
    // result.
    TWAIN_DisableDataSource();
    EXPECT_EQ(TWAIN_LimitPixelTypes(c.mask), c.ok);
    EXPECT_EQ(fakesm::Record().setItems, c.sent);
    if (c.conType == TWON_ENUMERATION && c.ok) {
      // The old indexes may point past the shortened list, so both must name its first item.
      EXPECT_EQ(fakesm::Record().setCurrentIndex, 0u);
      EXPECT_EQ(fakesm::Record().setDefaultIndex, 0u);
    }
    // Undoes the open by hand, so that the next case starts from an unloaded manager and TearDown
    // finds state 1.
    TWAIN_CloseManager(nullptr);
    TWAIN_UnloadManagerLibrary();
  }
}

// The mask has bits 0, 5 and 31. Both 3s fall out, 37 mod 32 = 5 repeats the 5, and what stays is
// moved to the front in rising order: 0, 5, 31.
TEST_F(TwainAcquire, KeepMaskedItems) {
  uint16_t items[] = {5, 3, 3, 37, 0, 31};
  const uint32_t kept =
      TWAIN_KeepMaskedItems(reinterpret_cast<uint8_t*>(items), 6, (1u << 5) | (1u << 31) | 1u);
  ASSERT_EQ(kept, 3u);
  EXPECT_EQ(std::vector<uint16_t>(items, items + 3), (std::vector<uint16_t>{0, 5, 31}));
}

TEST_F(TwainAcquire, CapabilityValuesOnlyInTheirStates) {
  uint16_t value = 0;
  // Nothing is open yet, so both the read and the write fail, each with a message of its own.
  EXPECT_FALSE(TWAIN_ReadCapCurrentValue(ICAP_PIXELTYPE, TWTY_UINT16, &value));
  EXPECT_FALSE(TWAIN_WriteCapOneValue(CAP_XFERCOUNT, TWTY_INT16, 3));
  EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(kGetBelowState4),
                                                  std::string(kSetOutsideState4)}));
  ASSERT_TRUE(TWAIN_OpenManager(nullptr) && TWAIN_OpenDefaultDataSource());
  // The type asked for has to suit the stored 16-bit value: uint8 is refused, while int16 is
  // accepted and yields 2.
  EXPECT_TRUE(TWAIN_ReadCapCurrentValue(ICAP_PIXELTYPE, 3 /* uint8 is not uint16 */, &value) == false);
  EXPECT_TRUE(TWAIN_ReadCapCurrentValue(ICAP_PIXELTYPE, 1 /* int16 */, &value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(TWAIN_WriteCapOneValue(CAP_XFERCOUNT, TWTY_INT16, 3));
  EXPECT_EQ(fakesm::Record().setOneValue, 3u);
  EXPECT_EQ(fakesm::Record().setConType, TWON_ONEVALUE);
  TWAIN_CloseManager(nullptr);
  TWAIN_UnloadManagerLibrary();
}

// Asking whether a manager exists must not leave it loaded.
TEST_F(TwainAcquire, ManagerPresentLeavesItUnloaded) {
  EXPECT_TRUE(TWAIN_ManagerPresent());
  EXPECT_EQ(TWAIN_CurrentState(), 1);
}

}  // namespace

namespace {

TEST_F(TwainAcquire, ApplicationIdentityGoesWithEveryCall) {
  TWAIN_SelectImageSource(nullptr);
  // Checks the default identity before anything sets it. The identity outlives a single call, so
  // this has to come first.
  const TW_IDENTITY& first = fakesm::Record().origin;
  EXPECT_EQ(first.Version.MajorNum, 1);
  EXPECT_EQ(first.Version.Language, 13);
  EXPECT_STREQ(first.ProductName, "<?>");
  EXPECT_EQ(first.SupportedGroups, DG_CONTROL | DG_IMAGE);

  // The last name has 50 characters, more than its field holds, to test the cut.
  TWAIN_SetApplicationIdentity(4, 2, 7, 33, "4.2", "Brindlepress", "Editors",
                               std::string(50, 'x'));
  TWAIN_SelectImageSource(nullptr);
  const TW_IDENTITY& set = fakesm::Record().origin;
  EXPECT_EQ(set.Id, 0u);
  EXPECT_EQ(set.Version.MinorNum, 2);
  EXPECT_EQ(set.Version.Country, 33);
  EXPECT_STREQ(set.Version.Info, "4.2");
  // Protocol 1.6 gives 1 * 10 + 6 = 16.
  EXPECT_EQ(set.ProtocolMajor * 10 + set.ProtocolMinor, 16);
  EXPECT_STREQ(set.Manufacturer, "Brindlepress");
  EXPECT_EQ(std::string(set.ProductName), std::string(33, 'x'));  // cut to the field
  // Puts the defaults back, since later tests share the same identity.
  TWAIN_SetApplicationIdentity(1, 0, 13, 1, "<?>", "<?>", "<?>", "<?>");
}

// Opens the connection up to a pending transfer (state 6).
void OpenToTransferReady() {
  // A failing ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(TWAIN_OpenManager(nullptr));
  ASSERT_TRUE(TWAIN_OpenDefaultDataSource());
  ASSERT_TRUE(TWAIN_EnableDataSource(nullptr));
  // Sets the state directly instead of waiting for the source's ready event.
  TWAIN_SetStateForTests(6);
  // Drops the calls made while opening, so that a case compares only those of the transfer.
  fakesm::Record().calls.clear();
}

// TWAIN_TransferOneImage takes one picture and discards whatever else is pending, ending in state
// 5 whatever the transfer returned.
TEST_F(TwainAcquire, OneImageTransferDropsTheRest) {
  struct Case {
    uint16_t code;
    bool picture;
    Calls calls;
  };
  // A finished and a cancelled transfer are both ended with MSG_ENDXFER before the reset. A failed
  // one goes straight to the reset.
  const Case cases[] = {
      {TWRC_XFERDONE, true,
       {{DAT_IMAGENATIVEXFER, MSG_GET}, {DAT_PENDINGXFERS, MSG_ENDXFER},
        {DAT_PENDINGXFERS, MSG_RESET}}},
      {TWRC_CANCEL, false,
       {{DAT_IMAGENATIVEXFER, MSG_GET}, {DAT_PENDINGXFERS, MSG_ENDXFER},
        {DAT_PENDINGXFERS, MSG_RESET}}},
      {TWRC_FAILURE, false, {{DAT_IMAGENATIVEXFER, MSG_GET}, {DAT_PENDINGXFERS, MSG_RESET}}},
  };
  for (const Case& c : cases) {
    fakesm::Install();
    fakesm::Settings().transferCodes = {c.code};
    OpenToTransferReady();
    // True even for a cancelled or failed transfer; whether a picture came is told by
    // TWAIN_LastDib.
    EXPECT_TRUE(TWAIN_TransferOneImage()) << c.code;
    EXPECT_EQ(TWAIN_CurrentState(), 5);
    EXPECT_EQ(TWAIN_LastDib() != nullptr, c.picture) << c.code;
    EXPECT_EQ(TWAIN_GetDibCount(), 0);
    EXPECT_EQ(fakesm::Record().calls, c.calls) << c.code;
    // The picture is not in the slot table, whose count stays 0, so the test frees it itself.
    TWAIN_FreeDib(TWAIN_LastDib());
    TWAIN_CloseManager(nullptr);
    TWAIN_UnloadManagerLibrary();
  }
  EXPECT_FALSE(TWAIN_TransferOneImage());  // not in state 6
}

TEST_F(TwainAcquire, AcquiredPictureToClipboardOrFile) {
  // Emptied first, so that the image found afterwards can only come from this acquisition.
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(TWAIN_AcquireDibToClipboard(nullptr, 0), 1);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1, 1));
  EXPECT_EQ(TWAIN_GetDibCount(), 0);  // every picture freed

  fakesm::Install();
  // With several pages fed, the pictures must still all be freed once the file is written.
  fakesm::Settings().pages = 3;
  const std::string file = files::ToNative(testenv::FreshDir("scan") + "page.bmp");
  EXPECT_EQ(TWAIN_AcquireDibToBitmapFile(nullptr, QString::fromStdString(file)), 0);
  EXPECT_EQ(TWAIN_GetDibCount(), 0);
  EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(1, 1));

  fakesm::Install();
  // The user closes the dialog without scanning. The two functions report this differently: -1
  // from the file one, whose success is 0, and 0 from the clipboard one, whose success is 1.
  fakesm::Settings().events = {MSG_CLOSEDSREQ};
  EXPECT_EQ(TWAIN_AcquireDibToBitmapFile(nullptr, QString::fromStdString(file)), -1);
  fakesm::Settings().events = {MSG_CLOSEDSREQ};
  EXPECT_EQ(TWAIN_AcquireDibToClipboard(nullptr, 0), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/keys/keycodes.h"
#include "platform/keys/keynames.h"
#include "platform/keys/qtkeys.h"
#include "platform/keys/shortcut.h"

namespace {

constexpr TShiftState kShiftStates[] = {
    0, ssShift, ssCtrl, ssAlt, ssShift | ssCtrl, ssCtrl | ssAlt, ssShift | ssCtrl | ssAlt};

// The 16-bit value keeps the key and every modifier.
void ExpectValueRoundTrip(TKeyCode vk) {
  for (TShiftState shift : kShiftStates) {
    TKeyCode key = 0;
    TShiftState back = 0;
    ShortCutToKey(ShortCut(vk, shift), key, back);
    EXPECT_EQ(key, vk);
    EXPECT_EQ(back, shift);
  }
}

TEST(BarModelShortCuts, EveryNamedKeyAgreesWithItsVirtualKeyAndValue) {
  for (const TKeyName& name : KeyNames()) {
    SCOPED_TRACE(name.Text);
    TKeyCode vk = 0;
    ASSERT_TRUE(QtKeyToVirtualKey(name.Key, name.Keypad ? Qt::KeypadModifier : Qt::NoModifier, vk));
    ExpectValueRoundTrip(vk);
    // The way back gives a Qt key of the same virtual key, and that key has a name.
    bool keypad = false;
    const int qtKey = VirtualKeyToQtKey(vk, &keypad);
    ASSERT_NE(qtKey, 0);
    TKeyCode again = 0;
    ASSERT_TRUE(QtKeyToVirtualKey(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier, again));
    EXPECT_EQ(again, vk);
    EXPECT_NE(FindKeyName(static_cast<Qt::Key>(qtKey), keypad), nullptr);
    // The text finds a key of the same virtual key ("Enter" names Return and Enter).
    const TKeyName* byText = FindKeyNameByText(name.Text);
    ASSERT_NE(byText, nullptr);
    TKeyCode textKey = 0;
    ASSERT_TRUE(QtKeyToVirtualKey(byText->Key, byText->Keypad ? Qt::KeypadModifier : Qt::NoModifier,
                                  textKey));
    EXPECT_EQ(textKey, vk);
  }
}

TEST(BarModelShortCuts, EveryVirtualKeyOfTheQtTableComesBack) {
  int mapped = 0;
  for (int vk = 1; vk < 256; ++vk) {
    bool keypad = false;
    const int qtKey = VirtualKeyToQtKey(static_cast<TKeyCode>(vk), &keypad);
    if (qtKey == 0) continue;
    ++mapped;
    SCOPED_TRACE(vk);
    TKeyCode back = 0;
    ASSERT_TRUE(QtKeyToVirtualKey(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier, back));
    EXPECT_EQ(back, vk);
    ExpectValueRoundTrip(static_cast<TKeyCode>(vk));
  }
  EXPECT_GT(mapped, 100);
}

TEST(BarModelShortCuts, ValueLayout) {
  EXPECT_EQ(ShortCut('N', ssCtrl), 0x4000 + 'N');
  EXPECT_EQ(ShortCut(VK_F1, ssShift | ssAlt), 0xA000 + VK_F1);
  EXPECT_EQ(ShortCut(VK_DELETE, 0), VK_DELETE);
}

}  // namespace

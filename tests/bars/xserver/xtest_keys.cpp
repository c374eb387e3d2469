/*
 * Turns key symbols into the server's keycodes and sends them as XTest key events. XTestKeyStrokes
 * first finds every keycode, then queues the strokes in order and waits for one reply, which the
 * server gives after handling them. XTestKeyTap builds its stroke list and goes the same way, with
 * Alt going down first and up last.
 */
#include "tests/bars/xserver/xtest_keys.h"

#include <xcb/xtest.h>

#include <cstdlib>

#include "tests/bars/xserver/xconnection.h"

namespace barstest {
namespace {

// The map lists keysyms_per_keycode symbols for each keycode in turn, so dividing the index gives
// the key. With a first keycode of 8 and 7 symbols each, index 15 is keycode 8 + 15 / 7 = 10. Zero
// means not found, as X keycodes start at 8.
xcb_keycode_t KeycodeOf(xcb_connection_t* c, std::uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  xcb_keycode_t found = 0;
  for (int i = 0; i < count * map->keysyms_per_keycode && !found; ++i)
    if (syms[i] == keysym) found = static_cast<xcb_keycode_t>(first + i / map->keysyms_per_keycode);
  std::free(map);
  return found;
}

void Fake(xcb_connection_t* c, uint8_t type, xcb_keycode_t key) {
  xcb_test_fake_input(c, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

}  // namespace

bool XTestKeyStrokes(const std::vector<XKeyStroke>& strokes, xcb_connection_t* on) {
  xcb_connection_t* c = on ? on : XConnection();
  if (!c) return false;
  std::vector<xcb_keycode_t> keys;
  // All keys are looked up before any is sent, so a missing one leaves no key held down.
  for (const XKeyStroke& stroke : strokes) {
    keys.push_back(KeycodeOf(c, stroke.Keysym));
    if (!keys.back()) return false;
  }
  for (std::size_t i = 0; i < strokes.size(); ++i)
    Fake(c, strokes[i].Down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keys[i]);
  // Waits until the server has made the events.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return true;
}

bool XTestKeyTap(std::uint32_t keysym, bool alt) {
  if (!alt) return XTestKeyStrokes({{keysym, true}, {keysym, false}});
  return XTestKeyStrokes({{kXKeyAlt, true}, {keysym, true}, {keysym, false}, {kXKeyAlt, false}});
}

}  // namespace barstest

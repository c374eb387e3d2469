/*
 * Defines the command numbers as plain 16-bit constants and declares the functions that turn them
 * into names and back. The constants are grouped by topic, not by number, so a free number has to
 * be looked for in the whole list. As they are not an enum, the compiler does not object to two
 * constants with the same value. A new command also needs a row in the name table, or it has no
 * name in either direction.
 */
#pragma once
// Editor commands: every action of the editor is a 16-bit command number with a name. Numbers
// from ecUserFirst on are user commands, which the editor hands to its owner instead of running.
#include <cstdint>
#include <string>
#include <string_view>

using TCodeEditorCommand = std::uint16_t;

// No command and caret moves.
inline constexpr TCodeEditorCommand ecNone = 0;
// The caret moves fill 1 to 17 without a gap, and the selecting moves repeat their order, so
// inserting a move in the middle would break the match between the two groups.
inline constexpr TCodeEditorCommand ecLeft = 1;
inline constexpr TCodeEditorCommand ecRight = 2;
inline constexpr TCodeEditorCommand ecUp = 3;
inline constexpr TCodeEditorCommand ecDown = 4;
inline constexpr TCodeEditorCommand ecWordLeft = 5;
inline constexpr TCodeEditorCommand ecWordRight = 6;
inline constexpr TCodeEditorCommand ecLineStart = 7;
inline constexpr TCodeEditorCommand ecLineEnd = 8;
inline constexpr TCodeEditorCommand ecPageUp = 9;
inline constexpr TCodeEditorCommand ecPageDown = 10;
inline constexpr TCodeEditorCommand ecPageLeft = 11;
inline constexpr TCodeEditorCommand ecPageRight = 12;
inline constexpr TCodeEditorCommand ecPageTop = 13;
inline constexpr TCodeEditorCommand ecPageBottom = 14;
inline constexpr TCodeEditorCommand ecEditorTop = 15;
inline constexpr TCodeEditorCommand ecEditorBottom = 16;
inline constexpr TCodeEditorCommand ecGotoXY = 17;

// The same moves extending the selection.
inline constexpr TCodeEditorCommand ecSelLeft = 101;
// Each selecting move is its plain move plus 100: ecRight is 2 and ecSelRight 102, ecGotoXY is 17
// and ecSelGotoXY 117. ecNone has no such partner, and 100 is unused.
inline constexpr TCodeEditorCommand ecSelRight = 102;
inline constexpr TCodeEditorCommand ecSelUp = 103;
inline constexpr TCodeEditorCommand ecSelDown = 104;
inline constexpr TCodeEditorCommand ecSelWordLeft = 105;
inline constexpr TCodeEditorCommand ecSelWordRight = 106;
inline constexpr TCodeEditorCommand ecSelLineStart = 107;
inline constexpr TCodeEditorCommand ecSelLineEnd = 108;
inline constexpr TCodeEditorCommand ecSelPageUp = 109;
inline constexpr TCodeEditorCommand ecSelPageDown = 110;
inline constexpr TCodeEditorCommand ecSelPageLeft = 111;
inline constexpr TCodeEditorCommand ecSelPageRight = 112;
inline constexpr TCodeEditorCommand ecSelPageTop = 113;
inline constexpr TCodeEditorCommand ecSelPageBottom = 114;
inline constexpr TCodeEditorCommand ecSelEditorTop = 115;
inline constexpr TCodeEditorCommand ecSelEditorBottom = 116;
inline constexpr TCodeEditorCommand ecSelGotoXY = 117;

// Selection and clipboard.
inline constexpr TCodeEditorCommand ecSelWord = 198;
inline constexpr TCodeEditorCommand ecSelectAll = 199;
inline constexpr TCodeEditorCommand ecCopy = 201;
// Cut and paste take the numbers right after ecUndo and ecRedo, 601 and 602, while ecCopy lies far
// off at 201. A range check on the numbers therefore does not catch the three clipboard commands
// together.
inline constexpr TCodeEditorCommand ecCut = 603;
inline constexpr TCodeEditorCommand ecPaste = 604;

// Scrolling and modes.
inline constexpr TCodeEditorCommand ecScrollUp = 211;
inline constexpr TCodeEditorCommand ecScrollDown = 212;
inline constexpr TCodeEditorCommand ecScrollLeft = 213;
inline constexpr TCodeEditorCommand ecScrollRight = 214;
// Insert and overwrite each have a command of their own beside the toggle, so a caller can ask for
// a definite mode without knowing the current one.
inline constexpr TCodeEditorCommand ecInsertMode = 221;
inline constexpr TCodeEditorCommand ecOverwriteMode = 222;
inline constexpr TCodeEditorCommand ecToggleMode = 223;
// The three selection modes have no toggle among these numbers; each is chosen by its own command.
inline constexpr TCodeEditorCommand ecNormalSelect = 231;
inline constexpr TCodeEditorCommand ecColumnSelect = 232;
inline constexpr TCodeEditorCommand ecLineSelect = 233;
inline constexpr TCodeEditorCommand ecMatchBracket = 250;
inline constexpr TCodeEditorCommand ecCommentBlock = 251;

// Bookmarks.
inline constexpr TCodeEditorCommand ecGotoMarker0 = 301;
// The marker digit is the distance from ecGotoMarker0: marker 1 is 301 + 1 = 302 and marker 9 is
// 310. The ten numbers must stay consecutive for that sum to hold.
inline constexpr TCodeEditorCommand ecGotoMarker1 = 302;
inline constexpr TCodeEditorCommand ecGotoMarker2 = 303;
inline constexpr TCodeEditorCommand ecGotoMarker3 = 304;
inline constexpr TCodeEditorCommand ecGotoMarker4 = 305;
inline constexpr TCodeEditorCommand ecGotoMarker5 = 306;
inline constexpr TCodeEditorCommand ecGotoMarker6 = 307;
inline constexpr TCodeEditorCommand ecGotoMarker7 = 308;
inline constexpr TCodeEditorCommand ecGotoMarker8 = 309;
inline constexpr TCodeEditorCommand ecGotoMarker9 = 310;
inline constexpr TCodeEditorCommand ecSetMarker0 = 351;
// Setting follows the same pattern from 351, so each set command is 50 above the go-to command of
// the same marker: 352 against 302.
inline constexpr TCodeEditorCommand ecSetMarker1 = 352;
inline constexpr TCodeEditorCommand ecSetMarker2 = 353;
inline constexpr TCodeEditorCommand ecSetMarker3 = 354;
inline constexpr TCodeEditorCommand ecSetMarker4 = 355;
inline constexpr TCodeEditorCommand ecSetMarker5 = 356;
inline constexpr TCodeEditorCommand ecSetMarker6 = 357;
inline constexpr TCodeEditorCommand ecSetMarker7 = 358;
inline constexpr TCodeEditorCommand ecSetMarker8 = 359;
inline constexpr TCodeEditorCommand ecSetMarker9 = 360;

// Help.
inline constexpr TCodeEditorCommand ecContextHelp = 490;

// Editing.
inline constexpr TCodeEditorCommand ecDeleteLastChar = 501;
// The deleting commands run from 501 to 508, followed by the two that add lines, 509 and 510.
inline constexpr TCodeEditorCommand ecDeleteChar = 502;
inline constexpr TCodeEditorCommand ecDeleteWord = 503;
inline constexpr TCodeEditorCommand ecDeleteLastWord = 504;
inline constexpr TCodeEditorCommand ecDeleteBOL = 505;
inline constexpr TCodeEditorCommand ecDeleteEOL = 506;
inline constexpr TCodeEditorCommand ecDeleteLine = 507;
inline constexpr TCodeEditorCommand ecClearAll = 508;
inline constexpr TCodeEditorCommand ecLineBreak = 509;
inline constexpr TCodeEditorCommand ecInsertLine = 510;
// A typed character: an ASCII one in the command's char, one beyond ASCII as its UTF-8 in data
// (zero-terminated) with the char 0.
inline constexpr TCodeEditorCommand ecChar = 511;
// Text input is spread over three commands that are not neighbours: ecChar 511, this one 550 and
// ecString 630.
inline constexpr TCodeEditorCommand ecImeStr = 550;
inline constexpr TCodeEditorCommand ecUndo = 601;
inline constexpr TCodeEditorCommand ecRedo = 602;
inline constexpr TCodeEditorCommand ecBlockIndent = 610;
inline constexpr TCodeEditorCommand ecBlockUnindent = 611;
inline constexpr TCodeEditorCommand ecTab = 612;
inline constexpr TCodeEditorCommand ecShiftTab = 613;
// Four case commands stand at 620 to 623 and three block forms at 625 to 627. A block form is its
// plain command plus 5, as 620 and 625 show; title case has none, and 624 is unused.
inline constexpr TCodeEditorCommand ecUpperCase = 620;
inline constexpr TCodeEditorCommand ecLowerCase = 621;
inline constexpr TCodeEditorCommand ecToggleCase = 622;
inline constexpr TCodeEditorCommand ecTitleCase = 623;
inline constexpr TCodeEditorCommand ecUpperCaseBlock = 625;
inline constexpr TCodeEditorCommand ecLowerCaseBlock = 626;
inline constexpr TCodeEditorCommand ecToggleCaseBlock = 627;
inline constexpr TCodeEditorCommand ecString = 630;
// The highest number below the user commands, which leaves 651 to 1000 unassigned.
inline constexpr TCodeEditorCommand ecAutoCompletion = 650;

// User commands start here.
inline constexpr TCodeEditorCommand ecUserFirst = 1001;

// The name table, looked up in both directions.
bool CommandFromName(std::string_view name, TCodeEditorCommand& command);
// Returns false and leaves name unchanged for a number without a row; CommandToText is the variant
// that always gives a text.
bool CommandToName(TCodeEditorCommand command, std::string& name);
// The name, or the number in decimal when it has none.
std::string CommandToText(TCodeEditorCommand command);

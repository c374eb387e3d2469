/*
 * Gathers the editor family's fixed texts as C string constants, grouped into language names,
 * token-style names, dialog filters and messages. The code runs nothing and keeps no state; a user
 * simply picks a constant by name. The constants are inline, so including this header in several
 * translation units gives one object for each name rather than a copy per unit.
 */
#pragma once
// Texts of the editor family: language names, token-style names (highlighter attribute names,
// which settings look up by name and must not be reworded), file-dialog filters and messages.

// Language names.
inline constexpr const char* kLangCpp = "C/C++";
// The pointers refer to string literals, which last for the whole run, so nobody frees them.
// Compare names by their characters: == on two const char* values compares addresses, and equal
// literals need not share one.
inline constexpr const char* kLangJava = "Java";
inline constexpr const char* kLangPerl = "Perl";
inline constexpr const char* kLangHtml = "HTML";
inline constexpr const char* kLangVbScript = "MS VBScript";
inline constexpr const char* kLangGeneral = "General";
inline constexpr const char* kLangPascal = "Object Pascal";
inline constexpr const char* kLangSql = "SQL";
inline constexpr const char* kLangPhp = "PHP";
inline constexpr const char* kLangGeneralMulti = "General Multi-Highlighter";
inline constexpr const char* kLangCss = "Cascading Style Sheet";
inline constexpr const char* kLangJavaScript = "JavaScript";

// Token-style names.
inline constexpr const char* kAttrAssembler = "Assembler";
inline constexpr const char* kAttrCharacter = "Character";
inline constexpr const char* kAttrColorValue = "Color Value";
inline constexpr const char* kAttrComment = "Comment";
inline constexpr const char* kAttrConditionalComment = "Conditional Comment";
inline constexpr const char* kAttrDataType = "Data Type";
inline constexpr const char* kAttrDefaultPackages = "Default Packages";
inline constexpr const char* kAttrDelimitedIdentifier = "Delimited Identifier";
inline constexpr const char* kAttrDocumentation = "Documentation";
inline constexpr const char* kAttrEscapeAmpersand = "Escape Ampersand";
inline constexpr const char* kAttrEvent = "Event";
inline constexpr const char* kAttrException = "Exception";
inline constexpr const char* kAttrFloat = "Float";
inline constexpr const char* kAttrFunction = "Function";
inline constexpr const char* kAttrHexadecimal = "Hexadecimal";
inline constexpr const char* kAttrIdentifier = "Identifier";
inline constexpr const char* kAttrIllegalChar = "Illegal Char";
inline constexpr const char* kAttrInvalidSymbol = "Invalid Symbol";
inline constexpr const char* kAttrMarker = "Marker";
inline constexpr const char* kAttrNonReservedKeyword = "Non-reserved Keyword";
inline constexpr const char* kAttrNumber = "Number";
inline constexpr const char* kAttrOctal = "Octal";
inline constexpr const char* kAttrOperator = "Operator";
// The slash belongs to the name, as do the asterisk in "SQL*Plus Command" and the hyphen in
// "Non-reserved Keyword"; a lookup that compares whole names needs them unchanged.
inline constexpr const char* kAttrPlsqlReservedWord = "PL/SQL Reserved Word";
inline constexpr const char* kAttrPragma = "Pragma";
inline constexpr const char* kAttrProperty = "Property";
inline constexpr const char* kAttrPreprocessor = "Preprocessor";
inline constexpr const char* kAttrReservedWord = "Reserved Word";
inline constexpr const char* kAttrSpace = "Space";
inline constexpr const char* kAttrSqlPlusCommand = "SQL*Plus Command";
inline constexpr const char* kAttrString = "String";
inline constexpr const char* kAttrSymbol = "Symbol";
inline constexpr const char* kAttrTableName = "Table Name";
inline constexpr const char* kAttrText = "Text";
inline constexpr const char* kAttrUndefinedProperty = "Undefined Property";
inline constexpr const char* kAttrUnknownWord = "Unknown Word";
inline constexpr const char* kAttrValue = "Value";
inline constexpr const char* kAttrVariable = "Variable";

// File-dialog filters.
inline constexpr const char* kFilterPascal =
    "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc";
// A filter is a label, a bar, then the patterns split by semicolons. The patterns in brackets are
// part of the label, so a new extension has to be added on both sides of the bar to be both shown
// and matched.
inline constexpr const char* kFilterCpp = "C/C++ Files (*.c;*.cpp;*.h;*.hpp)|*.c;*.cpp;*.h;*.hpp";
inline constexpr const char* kFilterJava = "Java Files (*.java)|*.java";
inline constexpr const char* kFilterPerl = "Perl Files (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi";
inline constexpr const char* kFilterHtml = "HTML Documents (*.htm;*.html)|*.htm;*.html";
inline constexpr const char* kFilterVbScript = "VBScript Files (*.vbs)|*.vbs";
inline constexpr const char* kFilterSql = "SQL Files (*.sql)|*.sql";
// "*.inc" is listed here and in kFilterPascal, so that extension alone does not tell which
// language a file holds.
inline constexpr const char* kFilterPhp =
    "PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;*.inc";
inline constexpr const char* kFilterCss = "Cascading Stylesheets (*.css)|*.css";
inline constexpr const char* kFilterJavaScript = "Javascript Files (*.js)|*.js";

// Messages.
inline constexpr const char* kMsgShortcutExists = "Shortcut already exists";
// Takes one int, the line number, through a printf-style formatter; an argument of another type
// would not match %d.
inline constexpr const char* kMsgKeystrokeText = "Invalid key bindings text at line %d";
// Takes two ints in the order they are to appear, so 10 and 35 give "10 - 35".
inline constexpr const char* kMsgScrollHintRange = "%d - %d";
inline constexpr const char* kMsgScrollHintTopLine = "Top Line: %d";

/*
 * Checks the reply reader and the PASV, EPSV and PWD parsers against fixed server text. The reader
 * takes one line at a time, and its Reply is read once AddLine has returned true. The parsers get
 * whole reply texts directly, so their tables don't depend on the reader. Output values are
 * compared only on rows expected to parse.
 */
#include <gtest/gtest.h>

#include "platform/ftp/ftperror.h"
#include "platform/ftp/ftpreplies.h"

namespace {

// Stops at the first line that completes the reply, so later lines are never offered, and stores
// the count of lines taken in used. Running out of lines fails the test.
TFtpReply ReadAll(const std::vector<std::string>& lines, size_t* used = nullptr) {
  TFtpReplyReader reader;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (reader.AddLine(lines[i])) {
      if (used) *used = i + 1;
      return reader.Reply();
    }
  }
  ADD_FAILURE() << "reply not complete";
  return {};
}

TEST(FtpReplies, SingleAndMultiLineReplies) {
  TFtpReply one = ReadAll({"220 Ready"});
  EXPECT_EQ(one.Code, 220);
  EXPECT_EQ(one.Text, "220 Ready");

  size_t used = 0;
  // Neither another code nor a repeated 211- closes the reply, only 211 and a space. That is the
  // fifth line, so the x stays unread.
  TFtpReply multi = ReadAll(
      {"211-Features:", " EPSV", "200 not the end", "211-still not", "211 End", "x"}, &used);
  EXPECT_EQ(multi.Code, 211);
  EXPECT_EQ(used, 5u);
  EXPECT_EQ(multi.Text, "211-Features:\n EPSV\n200 not the end\n211-still not\n211 End");

  EXPECT_EQ(ReadAll({"230"}).Code, 230);  // a bare code ends the reply
  EXPECT_TRUE((TFtpReply{150, ""}.Positive()));
  EXPECT_FALSE((TFtpReply{550, ""}.Positive()));
}

TEST(FtpReplies, LinesThatCannotStartAReplyAreProtocolErrors) {
  // After three digits only a space, a hyphen or the end may follow, so 220x fails on its fourth
  // character alone.
  for (const char* bad : {"", "22 short", "abc text", "999 too high", "099 too low", "220x"}) {
    TFtpReplyReader reader;
    try {
      reader.AddLine(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const EFtpError& e) {
      EXPECT_EQ(e.Kind, EFtpError::TKind::Protocol) << bad;
    }
  }
}

TEST(FtpReplies, PassiveAddresses) {
  // Four address bytes, highest first, then the port's high and low byte: 200,10 gives 200 * 256 +
  // 10 = 51210. Brackets are optional; a port of 0 is refused.
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t ip;
    std::uint16_t port;
  } cases[] = {
      {"227 Entering Passive Mode (127,0,0,1,200,10).", true, 0x7F000001, 200 * 256 + 10},
      {"227 =10,1,2,3,4,5", true, 0x0A010203, 4 * 256 + 5},
      {"227 Mode 192,168,1,2,0,21 ok", true, 0xC0A80102, 21},
      {"227 (256,0,0,1,1,1)", false, 0, 0},
      {"227 (1,2,3,4,5)", false, 0, 0},
      {"227 (1,2,3,4,0,0)", false, 0, 0},
      {"227 (1,2,3,4,5,6666)", false, 0, 0},
      {"227 nothing here", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t ip = 0;
    std::uint16_t port = 0;
    EXPECT_EQ(ParsePasvReply(c.text, ip, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ip, c.ip) << c.text;
      EXPECT_EQ(port, c.port) << c.text;
    }
  }
}

TEST(FtpReplies, ExtendedPassivePorts) {
  // The delimiter may be | or ! but not a digit, and must be the same all through. 65536 is one
  // past what 16 bits hold.
  struct Case {
    const char* text;
    bool ok;
    std::uint16_t port;
  } cases[] = {
      {"229 Entering Extended Passive Mode (|||6446|)", true, 6446},
      {"229 ok (!!!21!)", true, 21},
      {"229 (|||0|)", false, 0},
      {"229 (|||65536|)", false, 0},
      {"229 (||1|2|)", false, 0},
      {"229 (|||12|", false, 0},
      {"229 (111121)", false, 0},
      {"229 no port", false, 0},
  };
  for (const Case& c : cases) {
    std::uint16_t port = 0;
    EXPECT_EQ(ParseEpsvReply(c.text, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(port, c.port) << c.text;
    }
  }
}

TEST(FtpReplies, PwdFolders) {
  // The sent folder settles what a doubled quote means: a""b is read as a"b, unless a""b itself
  // was sent.
  struct Case {
    const char* text;
    const char* sent;  // the folder named in the last CWD or MKD
    bool ok;
    const char* folder;
  } cases[] = {
      {"257 \"/\" is current directory.", "", true, "/"},
      {"257 \"/a \"\"quoted\"\" b\" here", "", true, "/a \"quoted\" b"},
      {"257 \"/home/user\"", "", true, "/home/user"},
      {"257 \"\" empty", "", false, ""},
      {"257 \"/unclosed", "", false, ""},
      {"257 /no/quotes", "", false, ""},
      {"257-\"/a\n257 b\"", "", false, ""},
      // pure-ftpd writes a quote in a name single, RFC 959 servers (vsftpd, proftpd) double it.
      {"257 \"/a\"b\" is your current location", "/a\"b", true, "/a\"b"},
      {"257 \"/a\"b\" is your current location", "", true, "/a\"b"},
      {"257 \"/x/a\"\"b\" is the current directory", "a\"b", true, "/x/a\"b"},
      {"257 \"/x/a\"\"b\" is your current location", "a\"\"b", true, "/x/a\"\"b"},
      {"257 \"/x/a\"\"\"\"b\" is the current directory", "a\"\"b", true, "/x/a\"\"b"},
      {"257 \"/x/a\"\"b\" created", "/elsewhere/c\"d", true, "/x/a\"b"},
      {"257-\"/x/a\"b\" is your current location\n257 end", "/x/a\"b", true, "/x/a\"b"},
  };
  for (const Case& c : cases) {
    std::string folder;
    EXPECT_EQ(ParsePwdReply(c.text, folder, c.sent), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(folder, c.folder) << c.text;
    }
  }
}

}  // namespace

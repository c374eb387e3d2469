#pragma once
// A log-in the FTP server refused (530, 532): what() gives the server's reply and asks to check
// the user name and password. Callers may offer the FTP settings and try again.
#include <stdexcept>

class EFtpLoginRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

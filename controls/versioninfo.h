#pragma once
// The program's version information: the product name and the four parts of the file version.
#include <array>
#include <string>

class TVersionNumberInformation {
 public:
  explicit TVersionNumberInformation(std::array<int, 4> parts = {}) : parts_(parts) {}
  // Part 0 major, 1 minor, 2 release, 3 build; 0 for any other index.
  int GetVersionPart(int index) const;

 private:
  std::array<int, 4> parts_;
};

class TVersionInfoResource {
 public:
  // The program's own table, compiled in from the build.
  TVersionInfoResource();
  TVersionInfoResource(std::string productName, const std::string& fileVersion);
  const std::string& ProductName() const { return productName_; }
  const TVersionNumberInformation& FileVersion() const { return fileVersion_; }

 private:
  std::string productName_;
  TVersionNumberInformation fileVersion_;
};

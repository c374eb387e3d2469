#pragma once
// The bar framework's refusal of misuse: its message is one of the framework's texts.
#include <stdexcept>

#include "bars/model/strings.h"

class EbxBarError : public std::runtime_error {
 public:
  explicit EbxBarError(TBarString message) : std::runtime_error(BarString(message)) {}
};

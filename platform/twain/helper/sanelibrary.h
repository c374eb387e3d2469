#pragma once
// The SANE library, loaded at run time by the scanner helper.
#include <sane/sane.h>

#include <memory>

namespace twain {

struct TSaneLibrary {
  SANE_Status (*init)(SANE_Int*, SANE_Auth_Callback);
  void (*exit)();
  SANE_Status (*get_devices)(const SANE_Device***, SANE_Bool);
  SANE_Status (*open)(SANE_String_Const, SANE_Handle*);
  void (*close)(SANE_Handle);
  const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle, SANE_Int);
  SANE_Status (*control_option)(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*);
  SANE_Status (*get_parameters)(SANE_Handle, SANE_Parameters*);
  SANE_Status (*start)(SANE_Handle);
  SANE_Status (*read)(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*);
  void (*cancel)(SANE_Handle);
  SANE_String_Const (*strstatus)(SANE_Status);
  void* handle = nullptr;

  ~TSaneLibrary();
};

inline constexpr const char* kSaneLibraryName = "libsane.so.1";

// The library with every entry found, or nothing.
std::unique_ptr<TSaneLibrary> LoadSaneLibrary();

}  // namespace twain

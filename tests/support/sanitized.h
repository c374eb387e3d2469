#pragma once
// BP_ADDRESS_SANITIZER is defined in a build with AddressSanitizer (gcc and clang say so apart).
#if defined(__SANITIZE_ADDRESS__)
#define BP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BP_ADDRESS_SANITIZER 1
#endif
#endif

#pragma once
// BP_ADDRESS_SANITIZER is defined in a build with AddressSanitizer (gcc and clang say so apart).
#if defined(__SANITIZE_ADDRESS__)
#define BP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BP_ADDRESS_SANITIZER 1
#endif
#endif

namespace testenv {
// How many times slower the code runs built with the sanitizers (AddressSanitizer and
// UndefinedBehaviorSanitizer at -O1) than in a plain build: a test's bound against a runaway
// cost in processor time is multiplied by it, as its memory bounds count what the sanitizer adds.
#ifdef BP_ADDRESS_SANITIZER
inline constexpr double kSanitizedSlowdown = 5;
#else
inline constexpr double kSanitizedSlowdown = 1;
#endif
}  // namespace testenv

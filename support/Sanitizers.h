#ifndef Sanitizers_h
#define Sanitizers_h

// VS_ADDRESS_SANITIZER is 1 in builds under the address sanitizer, whichever compiler made them:
// GCC announces it with a macro, clang through __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define VS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VS_ADDRESS_SANITIZER
#define VS_ADDRESS_SANITIZER 0
#endif

#endif // Sanitizers_h

// The runtime's variable protocol: two window messages and the request they point at.
// Plain C++ so that the runtime stand-in, the extensions and native tests share it.
#pragma once

#include <cstddef>
#include <cstdint>

// The runtime's two windows, both answering the messages below.
#define HOST_MAIN_CLASS "ZIZMainClass"
#define HOST_PRESENTATION_CLASS "ZIZ_PRS_CLASS"

enum : unsigned {
    HOSTMSG_GETVAR = 24587,  // 0x600B: read a numeric course variable into `value`
    HOSTMSG_SETVAR = 24588,  // 0x600C: create or overwrite a course variable
};

enum : std::intptr_t {
    HOSTVAR_STRING = 0,
    HOSTVAR_NUMBER = 1,
};

// Seven words, zeroed by the sender. On the 32-bit target every word is the 32-bit word the
// runtime reads; the 64-bit twin keeps the order with pointer-sized words.
struct HostVarRequest {
    const char* name;        // NUL-terminated, in the sender's memory
    std::intptr_t unused1[3];
    std::intptr_t kind;      // HOSTVAR_NUMBER or HOSTVAR_STRING
    std::intptr_t value;     // the number, or for a string its address
    std::intptr_t unused2;
};

static_assert(sizeof(HostVarRequest) == 7 * sizeof(void*), "seven words");
static_assert(offsetof(HostVarRequest, kind) == 4 * sizeof(void*), "kind is word 4");
static_assert(offsetof(HostVarRequest, value) == 5 * sizeof(void*), "value is word 5");
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(HostVarRequest) == 28, "the runtime reads 28 bytes");
static_assert(offsetof(HostVarRequest, kind) == 16 && offsetof(HostVarRequest, value) == 20,
              "kind and value at the runtime's offsets");
#endif

// Value of a string request as the text it points at.
inline const char* HostVarText(const HostVarRequest& request) {
    return reinterpret_cast<const char*>(request.value);
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orbwrite {

// Writes through Windows handles (a HANDLE, passed as void* so that this header needs
// no windows.h), in chunks that WriteFile's DWORD count can hold. Built only for
// Windows.

// One WriteFile of as much of `bytes` as one call takes: 0 with the count in `written`
// (which may be 0), else the system's error code (GetLastError).
std::uint32_t WriteSomeToHandle(void* handle, std::string_view bytes, std::size_t& written);

// Every byte of `bytes`, a call after another: 0, else the system's error code
// (ERROR_WRITE_FAULT when a call writes nothing).
std::uint32_t WriteAllToHandle(void* handle, std::string_view bytes);

}  // namespace orbwrite

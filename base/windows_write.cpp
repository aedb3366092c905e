/*
 * Hands bytes to WriteFile in bounded pieces; the full write repeats the single call on the
 * remaining bytes until none are left or one fails.
 */
#include "base/windows_write.h"

#include <windows.h>

namespace orbwrite {

std::uint32_t WriteSomeToHandle(void* handle, std::string_view bytes, std::size_t& written) {
  constexpr std::size_t kLargestWrite = 1 << 20;
  // The size is capped at 1 MiB before the cast, so a length beyond 32 bits isn't cut short.
  const DWORD count = static_cast<DWORD>(bytes.size() < kLargestWrite ? bytes.size() : kLargestWrite);
  DWORD done = 0;
  if (!::WriteFile(static_cast<HANDLE>(handle), bytes.data(), count, &done, nullptr)) return ::GetLastError();
  written = done;
  return 0;
}

std::uint32_t WriteAllToHandle(void* handle, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (const std::uint32_t failure = WriteSomeToHandle(handle, bytes, written)) return failure;
    // A call that succeeds with nothing written would otherwise repeat forever.
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace orbwrite

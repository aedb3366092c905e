// For the Windows console tests: a process that only keeps the pseudo console it was
// started in alive, so that a test can attach to that console. It reads nothing and is
// ended by the test; should the test die first, it ends after two minutes.
#include <windows.h>

int main() {
  ::Sleep(120000);
  return 0;
}

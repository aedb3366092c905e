// The Windows platform on a real console: key records written into the console's input
// (WriteConsoleInputW) and read back by WindowsPlatform as the keys of an answer, in
// the input code pages a Windows user has; the key wait; and what the console is shown
// by its output code page. The console is a pseudo console held by a process of the
// test's own (console_holder), which the test attaches to.
// Pseudo consoles came with Windows 10 1809.
#define _WIN32_WINNT 0x0A00
// The headers declare the pseudo console calls only from this version on, so both macros have to
// stand before windows.h.
#define NTDDI_VERSION 0x0A000006
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/terminal_text.h"
#include "console/windows_platform.h"
#include "testing/forwarding_platform.h"

namespace orbwrite {
namespace {

constexpr WORD kEscapeKey = 0x1B, kReturnKey = 0x0D, kF1 = 0x70, kNext = 0x22, kUpKey = 0x26, kF5 = 0x74,
               kShiftKey = 0x10;

// A key that gives no character has 0 here, which the translator tells apart from a typed one.
INPUT_RECORD KeyRecord(WORD virtualKey, wchar_t character, bool down, DWORD controlKeys = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = controlKeys;
  return record;
}

// A key pressed and released.
void Press(std::vector<INPUT_RECORD>& records, WORD virtualKey, wchar_t character, DWORD controlKeys = 0) {
  // The release carries the same character as the press. The translator takes a character from a
  // release only for Alt, so each press still counts once.
  records.push_back(KeyRecord(virtualKey, character, true, controlKeys));
  records.push_back(KeyRecord(virtualKey, character, false, controlKeys));
}

// Each character of the text pressed and released, as a keyboard layout gives it.
void TypeText(std::vector<INPUT_RECORD>& records, std::wstring_view text) {
  // A wchar_t is one UTF-16 unit here, so U+1F6F0 goes in as D83D and DEF0, each pressed and
  // released. The release between them leaves the held first half in place.
  for (const wchar_t character : text) {
    // One key code serves every other character: the translator looks at the code only for editing
    // keys, modifiers and a released Alt, and 0xDB is none of these.
    const WORD key = character == L'\r' ? kReturnKey : character == 0x1B ? kEscapeKey : WORD{0xDB};
    Press(records, key, character);
  }
}

// The test process attached to a pseudo console of its own for the test's length, its
// standard handles on the console's input and screen.
class WindowsConsoleTest : public testing::Test {
 protected:
  // An ASSERT that fails here leaves SetUp at once, and TearDown still runs. Whatever is made is
  // therefore kept in a member whose starting value says "not made yet".
  void SetUp() override {
    HANDLE inputRead = nullptr, outputWrite = nullptr;
    ASSERT_TRUE(::CreatePipe(&inputRead, &inputWrite_, nullptr, 0));
    ASSERT_TRUE(::CreatePipe(&outputRead_, &outputWrite, nullptr, 0));
    // The pseudo console duplicates the two pipe ends it is given, so the test closes its own
    // copies. Were the write end kept open, the drain's read would not end when the console
    // closes.
    ASSERT_EQ(::CreatePseudoConsole(COORD{80, 25}, inputRead, outputWrite, 0, &pseudoConsole_), S_OK);
    ::CloseHandle(inputRead);
    ::CloseHandle(outputWrite);
    // What the console draws is read and dropped, so that it never waits for room.
    drain_ = std::thread([pipe = outputRead_] {
      // The loop ends when ReadFile fails, once the last write end of the pipe is closed.
      char block[4096];
      DWORD got = 0;
      while (::ReadFile(pipe, block, sizeof block, &got, nullptr) && got > 0) {
      }
    });
    // The holder comes first because AttachConsole needs a process that is already on the console.
    // A process can have only one console, so the test then leaves its own before it attaches.
    StartHolder();
    ::FreeConsole();
    bool attached = false;
    // The holder may not be on its console yet when CreateProcessW returns, so the attach is tried
    // up to 500 times with 10 ms between, about 5 seconds.
    for (int attempt = 0; attempt < 500 && !attached; ++attempt) {
      attached = ::AttachConsole(holder_.dwProcessId) != FALSE;
      if (!attached) ::Sleep(10);
    }
    ASSERT_TRUE(attached);
    // CONIN$ and CONOUT$ name the console now attached, wherever the standard handles point. The
    // screen is opened for reading too, since asking for its mode and size needs that right.
    input_ = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    output_ = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(input_, INVALID_HANDLE_VALUE);
    ASSERT_NE(output_, INVALID_HANDLE_VALUE);
    // Kept in the order input, output, error, which TearDown relies on. The swap has to be done
    // before a WindowsPlatform is made, as its constructor takes the standard handles.
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
      found_.push_back(::GetStdHandle(which));
    }
    ::SetStdHandle(STD_INPUT_HANDLE, input_);
    ::SetStdHandle(STD_OUTPUT_HANDLE, output_);
    ::SetStdHandle(STD_ERROR_HANDLE, output_);
  }

  void TearDown() override {
    // Three handles mean that SetUp got as far as the swap; with fewer there is nothing to put
    // back.
    if (found_.size() == 3) {
      ::SetStdHandle(STD_INPUT_HANDLE, found_[0]);
      ::SetStdHandle(STD_OUTPUT_HANDLE, found_[1]);
      ::SetStdHandle(STD_ERROR_HANDLE, found_[2]);
    }
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so these two are tested
    // against that.
    for (HANDLE handle : {input_, output_}) {
      if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    ::FreeConsole();
    if (holder_.hProcess != nullptr) {
      ::TerminateProcess(holder_.hProcess, 0);
      ::WaitForSingleObject(holder_.hProcess, 10000);
      ::CloseHandle(holder_.hProcess);
      ::CloseHandle(holder_.hThread);
    }
    // The drain must still be reading here, since closing a pseudo console can wait for its last
    // output to be taken. The close ends the pipe's writing side, which lets the drain finish;
    // only after the join is the handle it reads from closed.
    if (pseudoConsole_ != nullptr) ::ClosePseudoConsole(pseudoConsole_);
    if (inputWrite_ != nullptr) ::CloseHandle(inputWrite_);
    if (drain_.joinable()) drain_.join();
    if (outputRead_ != nullptr) ::CloseHandle(outputRead_);
  }

  // Both code pages of the console.
  static void UseCodePage(UINT codePage) {
    // The output code page has to be set before a WindowsPlatform is made, which reads it once.
    // The input code page is asked for again at each character.
    ASSERT_TRUE(::SetConsoleCP(codePage)) << codePage;
    ASSERT_TRUE(::SetConsoleOutputCP(codePage)) << codePage;
  }

  void Write(const std::vector<INPUT_RECORD>& records) const {
    // All the records go in with one call, so that keys meant to follow each other at once, such
    // as Esc and a digit, are waiting together.
    DWORD written = 0;
    ASSERT_TRUE(::WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written));
  }

 private:
  void StartHolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring holder(path, length);
    // The holder is looked for beside the test program: "C:\b\t.exe" gives
    // "C:\b\console_holder.exe". The + 1 keeps the separator.
    holder = holder.substr(0, holder.find_last_of(L"\\/") + 1) + L"console_holder.exe";
    // The first call has no list to fill and only reports the size needed; the second sets up the
    // list in that storage.
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    attributes_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes_.data());
    ASSERT_TRUE(::InitializeProcThreadAttributeList(list, 1, 0, &size));
    // This attribute takes the console handle itself as its value, not a pointer to it. It puts
    // the holder on the pseudo console instead of the test's own console.
    ASSERT_TRUE(::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, pseudoConsole_,
                                            sizeof pseudoConsole_, nullptr, nullptr));
    STARTUPINFOEXW start{};
    // The size is that of the extended structure; with EXTENDED_STARTUPINFO_PRESENT it makes
    // CreateProcessW read the attribute list.
    start.StartupInfo.cb = sizeof start;
    start.lpAttributeList = list;
    // CreateProcessW may write into its command line, so it gets a string of its own. The quotes
    // keep a path with spaces as one argument.
    std::wstring commandLine = L"\"" + holder + L"\"";
    ASSERT_TRUE(::CreateProcessW(holder.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                 EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &start.StartupInfo, &holder_))
        << "no " << std::string(holder.begin(), holder.end());
    ::DeleteProcThreadAttributeList(list);
  }

  HPCON pseudoConsole_ = nullptr;
  HANDLE inputWrite_ = nullptr;
  HANDLE outputRead_ = nullptr;
  std::thread drain_;
  std::vector<char> attributes_;
  PROCESS_INFORMATION holder_{};
  std::vector<HANDLE> found_;

 protected:
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

// The platform, its bells counted.
class CountingBells final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  void Write(std::string_view bytes) override {
    // Counted by byte, so two bells in one write are two.
    for (const char byte : bytes) bells += byte == '\a' ? 1 : 0;
    ForwardingPlatform::Write(bytes);
  }
  int bells = 0;
};

TEST_F(WindowsConsoleTest, KeyRecordsGiveTheAnswerInTheInputCodePage) {
  struct Case {
    const char* what;
    UINT codePage;
    std::wstring typed;
    std::string answer;
    int bells;
  };
  // In the first case Esc erases "12345-4" and the 2 after it starts a new answer, not an escape
  // sequence, because each record is a whole key. The literal is split there since "\x1b2" would
  // be read as one longer hex escape. In the last case the refused character costs one bell and
  // the rest of the answer stays.
  const Case cases[] = {
      {"Esc then a digit at once", 437, L"12345-4\x1b" L"247.4619\r", "247.4619", 0},
      {"e acute in 437", 437, L"Sat\u00e9lite\r", "Sat\x82lite", 0},
      {"e acute and u umlaut in 850", 850, L"\u00e9\u00fc\r", "\x82\x81", 0},
      {"e acute and the euro sign in 1252", 1252, L"\u00e9\u20ac\r", "\xe9\x80", 0},
      {"e acute, ya and a satellite in 65001", 65001, L"\u00e9\u044f\U0001F6F0\r",
       "\xc3\xa9\xd1\x8f\xf0\x9f\x9b\xb0", 0},
      {"A macron, not in 1252", 1252, L"a\u0100b\r", "ab", 1},
  };
  for (const Case& c : cases) {
    UseCodePage(c.codePage);
    std::vector<INPUT_RECORD> records;
    TypeText(records, c.typed);
    Write(records);
    // Made anew for each case, after the code page is set; its end puts the console's modes back
    // for the next.
    WindowsPlatform windows;
    ASSERT_TRUE(windows.InputIsTerminal());
    CountingBells platform(windows);
    Console console(platform);
    EXPECT_EQ(ReadAnswer(console, "Name: "), c.answer) << c.what;
    EXPECT_EQ(platform.bells, c.bells) << c.what;
  }
}

// The keys pressed once the key wait has dropped the type-ahead.
class TypedAfterDiscard final : public ForwardingPlatform {
 public:
  TypedAfterDiscard(Platform& inner, std::function<void()> type) : ForwardingPlatform(inner), type_(std::move(type)) {}
  std::string DiscardTypeAhead() override {
    std::string dropped = ForwardingPlatform::DiscardTypeAhead();
    // The function is emptied before it is called, so a second discard types nothing. Keys written
    // any earlier would be thrown away with the type-ahead.
    if (type_) std::exchange(type_, nullptr)();
    return dropped;
  }

 private:
  std::function<void()> type_;
};

TEST_F(WindowsConsoleTest, EveryKeyButAModifierEndsTheKeyWait) {
  UseCodePage(437);
  struct Case {
    const char* what;
    WORD virtualKey;
    DWORD controlKeys;
  };
  const Case cases[] = {
      {"F1", kF1, 0}, {"Page Down", kNext, 0}, {"Up", kUpKey, 0}, {"Shift+F5", kF5, SHIFT_PRESSED},
  };
  for (const Case& c : cases) {
    WindowsPlatform windows;
    ASSERT_TRUE(windows.InputIsTerminal() && windows.OutputIsTerminal());
    std::vector<INPUT_RECORD> records;
    records.push_back(KeyRecord(kShiftKey, 0, true, SHIFT_PRESSED));  // a modifier: no key yet
    Press(records, c.virtualKey, 0, c.controlKeys);
    TypedAfterDiscard platform(windows, [&] { Write(records); });
    Console console(platform);
    // The wait runs on another thread so that a key which fails to end it shows as a failed case
    // after 20 seconds, not as a test that hangs.
    auto waited = std::async(std::launch::async, [&] { AwaitKeyToReturn(console); });
    const bool ended = waited.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(ended) << c.what << " did not end the wait";
    if (!ended) {
      // A key that does end it, so that the test can go on.
      std::vector<INPUT_RECORD> x;
      Press(x, 0x58, L'x');
      Write(x);
    }
    // The waiting thread uses the console and platform of this round, so it has to be over before
    // they go.
    waited.get();
  }
}

TEST_F(WindowsConsoleTest, WhatIsShownFollowsTheOutputCodePage) {
  struct Case {
    UINT codePage;
    std::string text;
    std::string shown;
  };
  // Byte 9B is a printable character in 437, 850 and 1252 and stays. In 65001 the pair C2 9B is
  // one control character and gives one "?", and the stray 9B and the cut-off C3 give one each. In
  // 932 the lead byte 82 does not swallow the ESC after it: both become "?".
  const Case cases[] = {
      {437, "\x82\x9b\x85\x1b\x7f", "\x82\x9b\x85??"},
      {850, "\x82\x81\x9b\xd5\x07", "\x82\x81\x9b\xd5?"},
      {1252, "\x80\x81\x8a\x9b\xe9\x1b", "\x80?\x8a\x9b\xe9?"},
      {65001, "\xc3\xa9\xd1\x8f\xc2\x9b\x9b\xc3", "\xc3\xa9\xd1\x8f???"},
      {932, "\x82\xa0\xb1\x82\x1b", "\x82\xa0\xb1??"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SafeForTerminal(c.text, DisplayOfCodePage(c.codePage)), c.shown) << c.codePage;
  }
  // The platform reads the console's output code page when it starts.
  UseCodePage(850);
  WindowsPlatform windows;
  // 9B is kept only under a rule such as that of 850; read as UTF-8 it would be "?". The platform
  // answers from the rule it built when made, DisplayOfThisTerminal by asking the console again.
  EXPECT_EQ(SafeForTerminal("\x82\x9b", windows.Display()), "\x82\x9b");
  EXPECT_EQ(SafeForTerminal("\x82\x9b", DisplayOfThisTerminal()), "\x82\x9b");
}

}  // namespace
}  // namespace orbwrite

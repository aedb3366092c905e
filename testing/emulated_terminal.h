#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

namespace orbwrite {

// For tests: a keyboard and a screen in memory that behave as a terminal does. The
// keys come in bursts (the bytes one key press sends arrive together, so a burst's
// end is a pause: ReadByteWithin gives kNoByte there); a burst may also resize the
// window or stop and continue the program first. Written bytes are interpreted as an xterm would for the sequences
// the console writes (CR, LF, BS, BEL, ESC [ n A/B/C/D/H/J/K, ESC [ 2 J, and bracketed
// paste asked and stopped, ESC [ ? 2004 h/l, followed in `bracketedPaste`), with the
// pending wrap at the last column; any other sequence is kept in `unknownSequences`.
// Rows are not rewrapped when the width changes. Set `outputIsTerminal` false for a
// keyboard whose output is redirected: `written` then holds the bytes; set
// `inputIsTerminal` false for redirected input shown on the screen. The standard
// error is kept apart, in `errorWritten`, and is a terminal unless
// `errorIsTerminal` is set false, the screen's own terminal unless
// `errorIsSameAsOutput` is set false. With `display` set to the UTF-8 rule the screen
// is a UTF-8 terminal's: a well-formed sequence is one cell (two for the CJK, kana,
// Hangul and full-width blocks, as an xterm shows them: one that would begin in the
// last column begins the next row, and a character written over either half of one
// blanks the other), a C1 control in UTF-8 is obeyed (kept in `unknownSequences`), and
// a byte of no sequence is shown as U+FFFD and kept there too.
class EmulatedTerminal final : public Platform {
 public:
  struct Burst {
    std::string bytes;
    int resizeTo = 0;          // a new width, taken before the bytes
    bool afterDiscard = false;  // typed after the type-ahead is discarded
    bool resumed = false;       // the program was stopped and continued before the bytes,
    std::string shownWhileStopped = {};  // and this was written on the screen meanwhile
  };

  explicit EmulatedTerminal(int width, int height = 24)
      : width_(width), height_(height), screen_(height, Row(width)) {}

  // Keyboard -----------------------------------------------------------------------
  void Type(std::string_view bytes) { bursts_.push_back(Burst{std::string(bytes)}); }
  void ResizeThenType(int width, std::string_view bytes) {
    bursts_.push_back(Burst{std::string(bytes), width});
  }
  // The program stopped, `shownWhileStopped` written on the screen (by the shell),
  // the program continued (kResumed), then `bytes` typed.
  void ResumeThenType(std::string_view shownWhileStopped, std::string_view bytes) {
    Burst burst{std::string(bytes)};
    burst.resumed = true;
    burst.shownWhileStopped = shownWhileStopped;
    bursts_.push_back(burst);
  }
  // A key pressed once the type-ahead has been discarded, as after the pause of the
  // key-press step.
  void TypeAfterDiscard(std::string_view bytes) {
    bursts_.push_back(Burst{std::string(bytes), 0, true});
  }

  bool InputIsTerminal() override { return inputIsTerminal; }
  bool OutputIsTerminal() override { return outputIsTerminal; }

  int ReadByte() override {
    if (!rawMode) ++readsOutsideRawMode;
    for (;;) {
      if (burst_ == bursts_.size()) {
        screenAtEnd = Rows();
        cursorAtEnd = cursor();
        return kEndOfInput;
      }
      const Burst& burst = bursts_[burst_];
      if (burst.resizeTo > 0 && !eventTaken_) {
        ResizeScreen(burst.resizeTo);
        eventTaken_ = true;
        return kWindowResized;
      }
      if (burst.resumed && !eventTaken_) {
        for (const char byte : burst.shownWhileStopped) Interpret(byte);
        eventTaken_ = true;
        return kResumed;
      }
      if (offset_ < burst.bytes.size()) return TakeByte();
      NextBurst();
    }
  }
  // Only within a burst that ReadByte has begun: the next burst comes after a pause.
  int ReadByteWithin(int) override {
    if (burst_ == bursts_.size() || offset_ == 0 || offset_ == bursts_[burst_].bytes.size()) {
      return kNoByte;
    }
    return TakeByte();
  }
  std::string DiscardTypeAhead() override {
    const std::size_t before = discarded.size();
    while (burst_ < bursts_.size() && !bursts_[burst_].afterDiscard) {
      discarded += bursts_[burst_].bytes.substr(offset_);
      NextBurst();
    }
    return discarded.substr(before);
  }
  // The keys typed and not read or discarded (yet).
  std::string PendingKeys() const {
    std::string pending;
    for (std::size_t b = burst_; b < bursts_.size(); ++b) {
      pending += bursts_[b].bytes.substr(b == burst_ ? offset_ : 0);
    }
    return pending;
  }

  // Screen -------------------------------------------------------------------------
  void Write(std::string_view bytes) override {
    written.append(bytes);
    if (!outputIsTerminal) return;
    for (const char byte : bytes) Interpret(byte);
  }
  void WriteError(std::string_view bytes) override { errorWritten.append(bytes); }
  bool ErrorIsTerminal() override { return errorIsTerminal; }
  bool ErrorIsSameAsOutput() override { return errorIsSameAsOutput; }
  int Columns() override { return width_; }
  const DisplayRule& Display() override { return display; }

  // The window takes a new width; the rows are cut or widened, not rewrapped.
  void ResizeScreen(int width) {
    width_ = width;
    for (Row& row : screen_) row.resize(width, " ");
    cursorColumn_ = std::min(cursorColumn_, width - 1);
    wrapPending_ = false;
  }

  // The rows down to the last one that holds anything, trailing blanks dropped.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const Row& row : screen_) {
      std::string shown;
      for (const std::string& cell : row) shown += cell;
      rows.push_back(shown.substr(0, shown.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  struct Cursor {
    int row = 0, column = 0;
    bool operator==(const Cursor&) const = default;
  };
  Cursor cursor() const { return {cursorRow_, cursorColumn_}; }

  void EnterRawMode() override { rawMode = true; }
  void LeaveRawMode() override {
    if (rawMode && pasteAsked_) Write("\x1b[?2004l");
    pasteAsked_ = false;
    rawMode = false;
  }
  // As the terminal platform asks: in raw mode, with the output a terminal.
  void EnterPasteMode() override {
    if (!rawMode || !outputIsTerminal || pasteAsked_) return;
    pasteAsked_ = true;
    Write("\x1b[?2004h");
  }
  void Pause() override {}

  bool outputIsTerminal = true;
  bool inputIsTerminal = true;  // false: the keys are redirected input, not edited
  bool errorIsTerminal = true;
  bool errorIsSameAsOutput = true;
  DisplayRule display = EightBitDisplay();
  bool rawMode = false;
  int readsOutsideRawMode = 0;
  int bells = 0;
  bool bracketedPaste = false;  // as the written ESC [ ? 2004 h and l left the terminal
  int scrolledRows = 0;
  std::string written;
  std::string errorWritten;
  std::string discarded;
  std::string unknownSequences;
  std::vector<std::string> screenAtEnd;  // the screen when the keys ran out
  Cursor cursorAtEnd;

 private:
  int TakeByte() { return static_cast<unsigned char>(bursts_[burst_].bytes[offset_++]); }
  void NextBurst() {
    ++burst_;
    offset_ = 0;
    eventTaken_ = false;
  }

  void LineFeed() {
    if (cursorRow_ < height_ - 1) {
      ++cursorRow_;
      return;
    }
    screen_.erase(screen_.begin());
    screen_.push_back(Row(width_));
    ++scrolledRows;
  }

  // The blocks of wide characters, coarsely: U+1100-115F, U+2E80-A4CF, U+AC00-D7A3,
  // U+F900-FAFF, U+FF00-FF60, U+FFE0-FFE6, U+20000-3FFFD.
  static bool IsWide(const std::string& character) {
    if (character.size() < 3) return false;
    const auto byte = [&character](std::size_t i) { return static_cast<unsigned char>(character[i]) & 0x3Fu; };
    const std::uint32_t code = character.size() == 3
                                   ? (static_cast<unsigned char>(character[0]) & 0x0Fu) << 12 | byte(1) << 6 | byte(2)
                                   : (static_cast<unsigned char>(character[0]) & 0x07u) << 18 | byte(1) << 12 |
                                         byte(2) << 6 | byte(3);
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6) ||
           (code >= 0x20000 && code <= 0x3FFFD);
  }

  // A cell written: the wide character it was a half of loses its other half.
  void PutCell(int column, const std::string& character) {
    Row& row = screen_[cursorRow_];
    if (row[column].empty() && column > 0) row[column - 1] = " ";
    if (column + 1 < width_ && row[column + 1].empty()) row[column + 1] = " ";
    row[column] = character;
  }

  void Print(const std::string& character) {
    const bool wide = display.form == DisplayRule::Form::kUtf8 && width_ > 1 && IsWide(character);
    if (wide && !wrapPending_ && cursorColumn_ == width_ - 1) wrapPending_ = true;
    if (wrapPending_) {
      cursorColumn_ = 0;
      LineFeed();
      wrapPending_ = false;
    }
    PutCell(cursorColumn_, character);
    if (wide) {
      PutCell(++cursorColumn_, "");
    }
    if (cursorColumn_ == width_ - 1) {
      wrapPending_ = true;
    } else {
      ++cursorColumn_;
    }
  }

  void EraseFrom(int row, int column) {
    for (int c = column; c < width_; ++c) screen_[row][c] = " ";
  }

  void Sequence(const std::string& parameters, char finalByte) {
    if (parameters == "?2004" && (finalByte == 'h' || finalByte == 'l')) {
      bracketedPaste = finalByte == 'h';
      return;
    }
    if (!parameters.empty() && parameters[0] == '?') {
      unknownSequences += "ESC[" + parameters + finalByte + " ";
      return;
    }
    const int count = parameters.empty() ? 1 : std::max(std::stoi(parameters), 1);
    wrapPending_ = false;
    switch (finalByte) {
      case 'A': cursorRow_ = std::max(cursorRow_ - count, 0); return;
      case 'B': cursorRow_ = std::min(cursorRow_ + count, height_ - 1); return;
      case 'C': cursorColumn_ = std::min(cursorColumn_ + count, width_ - 1); return;
      case 'D': cursorColumn_ = std::max(cursorColumn_ - count, 0); return;
      case 'H':
        if (parameters.empty()) {
          cursorRow_ = cursorColumn_ = 0;
          return;
        }
        break;
      case 'K':
        if (parameters.empty()) {
          EraseFrom(cursorRow_, cursorColumn_);
          return;
        }
        break;
      case 'J':
        if (parameters.empty()) {
          EraseFrom(cursorRow_, cursorColumn_);
          for (int r = cursorRow_ + 1; r < height_; ++r) EraseFrom(r, 0);
          return;
        }
        if (parameters == "2") {
          for (int r = 0; r < height_; ++r) EraseFrom(r, 0);
          return;
        }
        break;
      default:
        break;
    }
    unknownSequences += "ESC[" + parameters + finalByte + " ";
  }

  // A byte of a UTF-8 screen from 128 on: a sequence's cell once it is whole.
  void InterpretUtf8(unsigned char code) {
    const bool continuation = code >= 0x80 && code <= 0xBF;
    if (!utf8_.empty() && !continuation) Invalid();
    if (utf8_.empty() && continuation) {
      utf8_ = std::string(1, static_cast<char>(code));
      Invalid();
      return;
    }
    utf8_.push_back(static_cast<char>(code));
    const auto lead = static_cast<unsigned char>(utf8_[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (utf8_.size() < length) return;
    if (ShownText(Utf8Display(), utf8_) == utf8_) {
      Print(utf8_);
    } else if (utf8_.size() == 2 && lead == 0xC2) {
      unknownSequences += "control " + std::to_string(static_cast<unsigned char>(utf8_[1])) + " ";
    } else {
      Invalid();
      return;
    }
    utf8_.clear();
  }
  void Invalid() {
    unknownSequences += "invalid UTF-8 ";
    utf8_.clear();
    Print("\xef\xbf\xbd");
  }

  void Interpret(char byte) {
    if (display.form == DisplayRule::Form::kUtf8 && escape_.empty() &&
        (static_cast<unsigned char>(byte) >= 0x80 || !utf8_.empty())) {
      if (static_cast<unsigned char>(byte) >= 0x80) {
        InterpretUtf8(static_cast<unsigned char>(byte));
        return;
      }
      Invalid();
    }
    if (!escape_.empty()) {
      escape_.push_back(byte);
      if (escape_.size() == 2) {
        if (byte != '[') {
          unknownSequences += "ESC" + escape_.substr(1) + " ";
          escape_.clear();
        }
        return;
      }
      if (byte >= 0x40 && byte <= 0x7E) {
        Sequence(escape_.substr(2, escape_.size() - 3), byte);
        escape_.clear();
      }
      return;
    }
    switch (byte) {
      case '\x1b': escape_ = "\x1b"; return;
      case '\r': cursorColumn_ = 0; wrapPending_ = false; return;
      case '\n': LineFeed(); wrapPending_ = false; return;
      case '\a': ++bells; return;
      case '\b': cursorColumn_ = std::max(cursorColumn_ - 1, 0); wrapPending_ = false; return;
      default: {
        // Any other control byte, the 8-bit ones (128-159) too, is one an xterm would
        // obey: the console never writes them.
        const auto code = static_cast<unsigned char>(byte);
        if (code < 32 || (code >= 127 && code < 160)) {
          unknownSequences += "control " + std::to_string(code) + " ";
          return;
        }
        Print(std::string(1, byte));
      }
    }
  }

  int width_, height_;
  // One cell a character, blank " ".
  struct Row : std::vector<std::string> {
    explicit Row(int width) : std::vector<std::string>(static_cast<std::size_t>(width), " ") {}
  };
  std::vector<Row> screen_;
  std::string utf8_;  // a UTF-8 sequence begun
  int cursorRow_ = 0, cursorColumn_ = 0;
  bool wrapPending_ = false;
  std::string escape_;
  std::vector<Burst> bursts_;
  std::size_t burst_ = 0, offset_ = 0;
  bool eventTaken_ = false;  // the current burst's resize or resume has been given
  bool pasteAsked_ = false;
};

}  // namespace orbwrite

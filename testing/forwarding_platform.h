#pragma once

#include <string>
#include <string_view>

#include "console/platform.h"

namespace orbwrite {

// For tests: a platform that hands every call to another one, so that a test can
// watch or change a few calls and leave the rest as they are.
class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  bool InputIsTerminal() override { return inner_.InputIsTerminal(); }
  bool OutputIsTerminal() override { return inner_.OutputIsTerminal(); }
  int ReadByte() override { return inner_.ReadByte(); }
  int ReadByteWithin(int milliseconds) override { return inner_.ReadByteWithin(milliseconds); }
  std::string DiscardTypeAhead() override { return inner_.DiscardTypeAhead(); }
  void Write(std::string_view bytes) override { inner_.Write(bytes); }
  void Flush() override { inner_.Flush(); }
  void WriteError(std::string_view bytes) override { inner_.WriteError(bytes); }
  bool ErrorIsTerminal() override { return inner_.ErrorIsTerminal(); }
  bool ErrorIsSameAsOutput() override { return inner_.ErrorIsSameAsOutput(); }
  int Columns() override { return inner_.Columns(); }
  const DisplayRule& Display() override { return inner_.Display(); }
  void EnterRawMode() override { inner_.EnterRawMode(); }
  void LeaveRawMode() override { inner_.LeaveRawMode(); }
  void Pause() override { inner_.Pause(); }

 private:
  Platform& inner_;
};

}  // namespace orbwrite

#pragma once
// Collects the log's lines while it lives (through the debugger-output channel, which every log
// line also goes to), so a test can check what the puzzles wrote.
#include <string>

#include "platform/DebugOutput.h"

namespace test {

class TLogCapture {
public:
    TLogCapture() { SetDebugOutputSink(&TLogCapture::Take, this); }
    ~TLogCapture() { SetDebugOutputSink(nullptr, nullptr); }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Holds(const std::string& part) const { return text_.find(part) != std::string::npos; }
    void Clear() { text_.clear(); }

private:
    static void Take(const char* text, void* self) { static_cast<TLogCapture*>(self)->text_ += text; }
    std::string text_;
};

}  // namespace test

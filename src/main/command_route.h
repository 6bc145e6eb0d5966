#pragma once
// The one rule for the commands that reach a running instance by several ways (a hotkey, the
// tray icon, the tray menu, a second launch's switch): what each does depends on what runs,
// never on the way it came. Platform-free.
#include <cstdint>
#include <string>

enum class UserCommand : uint8_t { Capture, CaptureCopy, PinClipboard };

enum class RunningSession : uint8_t { None, Recording, ScrollingCapture };

enum class CommandOutcome : uint8_t {
    Run,                  // the command itself
    StopRecording,        // a capture command ends the recording instead, keeping the file
    PinScrollingCapture,  // the pin command pins the running scrolling capture
    Nothing,              // no capture opens over a scrolling capture
};

CommandOutcome route_command(UserCommand command, RunningSession running);

// The log line of a command and what it came to; `delay_ms` is the wait before a capture runs.
std::string command_log_line(UserCommand command, CommandOutcome outcome, uint32_t delay_ms);

#include "main/user_command_win.h"

#include <optional>

#include "capture/capture_win.h"
#include "pin/pins_win.h"
#include "record/record_win.h"
#include "scroll/scroll_win.h"
#include "util/log.h"
#include "win/messages.h"

RunningSession running_session() {
    if (recorder_is_recording()) return RunningSession::Recording;
    if (scroll_session_active()) return RunningSession::ScrollingCapture;
    return RunningSession::None;
}

void run_user_command(HWND window, UserCommand command, uint32_t delay_ms) {
    const CommandOutcome outcome = route_command(command, running_session());
    debug_log(command_log_line(command, outcome, delay_ms));
    switch (outcome) {
        case CommandOutcome::Run: break;
        case CommandOutcome::StopRecording: stop_recording(false); return;
        // The strip that has the keyboard pins it with its own keys too.
        case CommandOutcome::PinScrollingCapture: finish_scroll_capture(true, ScrollCommand::Pin); return;
        case CommandOutcome::Nothing: return;
    }
    switch (command) {
        case UserCommand::Capture:
            if (delay_ms) SetTimer(window, TIMER_DELAYED_CAPTURE, delay_ms, nullptr);
            else begin_capture(std::nullopt);
            break;
        case UserCommand::CaptureCopy:
            if (delay_ms) SetTimer(window, TIMER_DELAYED_CAPTURE_COPY, delay_ms, nullptr);
            else start_capture_copy();
            break;
        case UserCommand::PinClipboard: pin_clipboard(); break;
    }
}

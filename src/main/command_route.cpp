#include "main/command_route.h"

CommandOutcome route_command(UserCommand command, RunningSession running) {
    switch (running) {
        case RunningSession::None: return CommandOutcome::Run;
        case RunningSession::Recording:
            return command == UserCommand::PinClipboard ? CommandOutcome::Run : CommandOutcome::StopRecording;
        case RunningSession::ScrollingCapture:
            return command == UserCommand::PinClipboard ? CommandOutcome::PinScrollingCapture : CommandOutcome::Nothing;
    }
    return CommandOutcome::Nothing;
}

std::string command_log_line(UserCommand command, CommandOutcome outcome, uint32_t delay_ms) {
    std::string line;
    std::string run;
    switch (command) {
        case UserCommand::Capture: line = "capture action: ", run = "capture"; break;
        case UserCommand::CaptureCopy: line = "capture and copy action: ", run = "capture and copy"; break;
        case UserCommand::PinClipboard: line = "pin action: ", run = "pin the clipboard"; break;
    }
    switch (outcome) {
        case CommandOutcome::Run:
            line += run;
            if (delay_ms) line += " in " + std::to_string(delay_ms) + " ms";
            break;
        case CommandOutcome::StopRecording: line += "stop the recording"; break;
        case CommandOutcome::PinScrollingCapture: line += "pin the scrolling capture"; break;
        case CommandOutcome::Nothing: line += "nothing while a scrolling capture runs"; break;
    }
    return line;
}

#pragma once
// Where the hotkeys, the tray icon, the tray menu and a second launch's switches run their
// capture and pin commands: all through route_command, so none acts otherwise than the hotkey.
// UI thread only.
#include <windows.h>

#include <cstdint>

#include "main/command_route.h"

// What runs now: a recording, a scrolling capture, or neither.
RunningSession running_session();
// Runs the command by the rule. With a delay (the tray menu's, so that the menu is gone from
// the screen first) a capture starts on the main window's timer; a recording is stopped, and a
// scrolling capture pinned, at once.
void run_user_command(HWND window, UserCommand command, uint32_t delay_ms = 0);

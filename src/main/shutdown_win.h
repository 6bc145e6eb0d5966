#pragma once
// What the program finishes before it goes: at Exit (the main window's WM_DESTROY) and when
// Windows ends the session (WM_ENDSESSION), after which Windows may end the process as soon as
// the message returns and dispatches no posted message. UI thread only.
#include <windows.h>

// A running recording is stopped and its encoder joined, so the file is whole; a running
// scrolling capture, and one whose Save As dialog is open, go to the history folder; history
// writes are waited for (5 s at most); the tray icon is removed. A second run finds nothing
// left to do.
void finish_before_end(HWND main_window);

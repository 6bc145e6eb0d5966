#pragma once
// The running instance's main window: commands, tray and hotkeys. UI thread only. The notice
// and open_path are declared in win/shell.h, what a stored setting changes in
// settings/settings_win.h (settings_changed) and the hotkey registration in
// settings/hotkeys_win.h, which modules include instead of this header.
#include <windows.h>

#include <string>
#include <string_view>

#include "settings/hotkeys_win.h"
#include "win/shell.h"
#include "win/window.h"

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern const WindowClass MAIN_WINDOW_CLASS;

// Adds the tray icon; when the shell refuses, tries again on a main-window timer every 2 s, up
// to 30 times.
void tray_add_icon(HWND window);
// The retry timer's tick: stops once the icon is there or the tries are used up.
void tray_retry_add_icon(HWND window);
// Removes the tray icon and stops the retries; notices given afterwards wait for an icon.
void tray_remove_icon(HWND window);
// "Reload settings": re-reads settings.ini, re-registers the hotkeys, refreshes the tray's
// tooltip and reports hotkeys that cannot work and a file that cannot be read.
void reload_settings();
// "{cap}" and "{pin}" replaced by the current hotkey texts ("—" for one that is off).
std::string fill_hotkey_placeholders(std::string_view text);

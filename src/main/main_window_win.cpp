#include <cstdio>
#include <memory>
#include <string>

#include "capture/capture_win.h"
#include "dxgi/prewarm_timer_win.h"
#include "image/history_win.h"
#include "main/app_state_win.h"
#include "main/commands.h"
#include "main/main_window_win.h"
#include "main/shutdown_win.h"
#include "main/tray_win.h"
#include "main/user_command_win.h"
#include "ocr/ocr_jobs_win.h"
#include "prefs/prefs_win.h"
#include "qr/qr_result.h"
#include "qr/qr_worker_win.h"
#include "record/record_win.h"
#include "util/log.h"
#include "win/main_window.h"
#include "win/messages.h"
#include "win/post_result.h"

namespace {

void run_instance_command(HWND window, WPARAM wparam) {
    const std::optional<InstanceCommand> command = instance_command_from_wparam(wparam);
    if (!command) return;
    debug_log("instance command " + std::to_string(static_cast<int>(*command)));
    switch (*command) {
        case InstanceCommand::Capture: run_user_command(window, UserCommand::Capture); break;
        case InstanceCommand::PinClipboard: run_user_command(window, UserCommand::PinClipboard); break;
        case InstanceCommand::Exit: DestroyWindow(window); break;
        case InstanceCommand::CaptureCopy: run_user_command(window, UserCommand::CaptureCopy); break;
        case InstanceCommand::Settings: show_prefs_window(); break;
    }
}

// The pin hotkey reaches this window, not a scrolling capture's strip, though the strip has the
// keyboard: the rule has it pin that capture.
void on_hotkey(HWND window, WPARAM id) {
    debug_log("hotkey " + std::to_string(id));
    switch (id) {
        case HOTKEY_ID_CAPTURE: run_user_command(window, UserCommand::Capture); break;
        case HOTKEY_ID_PIN: run_user_command(window, UserCommand::PinClipboard); break;
        case HOTKEY_ID_CAPTURE_COPY: run_user_command(window, UserCommand::CaptureCopy); break;
        default: break;
    }
}

void on_timer(HWND window, WPARAM id) {
    switch (id) {
        case TIMER_DELAYED_CAPTURE:
            KillTimer(window, TIMER_DELAYED_CAPTURE);
            debug_log("delayed capture (timer 1)");
            begin_capture(std::nullopt);
            break;
        case TIMER_PREWARM: prewarm_tick(); break;
        case TIMER_DELAYED_CAPTURE_COPY:
            KillTimer(window, TIMER_DELAYED_CAPTURE_COPY);
            debug_log("delayed capture and copy (timer 3)");
            start_capture_copy();
            break;
        case TIMER_TRAY_RETRY: tray_retry_add_icon(window); break;
        default: break;
    }
}

void on_destroy(HWND window) {
    finish_before_end(window);
    PostQuitMessage(0);
}

// Windows ends the session once every program has answered, and may end this process as soon
// as the answer is given: what Exit finishes is finished before it. Nor need Windows end it
// (Restart Manager's ENDSESSION_CLOSEAPP closes programs for an installer and leaves them to
// go), so the program then ends as Exit ends it, rather than run on without its tray icon and
// keep its hotkeys and the single-instance mutex. A cancelled end (wParam FALSE) changes nothing.
void on_end_session(HWND window, WPARAM ending, LPARAM how) {
    if (!ending) return;
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%lX", static_cast<unsigned long>(how));
    debug_log(std::string("session ends (") + flags + ")");
    finish_before_end(window);
    DestroyWindow(window);  // WM_DESTROY finds nothing left to finish and posts WM_QUIT
}

// The last message: records posted up to now are queued and would go with the window.
void drain_posted(HWND window) {
    drain_results<OcrJobResult>(window, WM_APP_OCR_DONE);
    drain_results<QrScanResult>(window, WM_APP_QR_DONE);
    drain_results<RecordingResult>(window, WM_APP_RECORD_DONE);
    drain_results<HistoryOutcome>(window, WM_APP_HISTORY_DONE);
}

}  // namespace

const WindowClass MAIN_WINDOW_CLASS{L"OrmickOxelMain", guarded_window_proc<main_window_proc>};

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_APP_TRAY:
            switch (LOWORD(lparam)) {
                case WM_LBUTTONUP: run_user_command(window, UserCommand::Capture); break;
                case WM_RBUTTONUP:
                case WM_CONTEXTMENU: show_tray_menu(window); break;
                default: break;
            }
            return 0;
        case WM_APP_INSTANCE_COMMAND: run_instance_command(window, wparam); return 0;
        case WM_HOTKEY: on_hotkey(window, wparam); return 0;
        case WM_TIMER: on_timer(window, wparam); return 0;
        // Each module takes the record its worker posted; anyone can post these ids, so only a
        // record this process listed is used.
        case WM_APP_OCR_DONE: on_ocr_done(lparam); return 0;
        case WM_APP_QR_DONE: on_qr_done(lparam); return 0;
        case WM_APP_RECORD_DONE: on_record_done(lparam); return 0;
        case WM_APP_HISTORY_DONE: on_history_done(lparam); return 0;
        // Never holds up the end of the session: nothing here asks the user anything.
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION: on_end_session(window, wparam, lparam); return 0;
        case WM_DESTROY: on_destroy(window); return 0;
        case WM_NCDESTROY: drain_posted(window); break;
        default: break;
    }
    // Registered message ids are never 0, so an unset id never matches WM_NULL.
    const UINT taskbar_created = TASKBAR_CREATED_MSG.get();
    if (taskbar_created != 0 && message == taskbar_created) {
        tray_add_icon(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

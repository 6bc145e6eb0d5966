#include "main/shutdown_win.h"

#include <chrono>

#include "image/history_win.h"
#include "main/main_window_win.h"
#include "record/record_win.h"
#include "scroll/scroll_win.h"
#include "util/log.h"

namespace {

// Long enough for any capture's PNG; a write that hangs (a lost network folder) must not keep
// the program from ending.
constexpr std::chrono::milliseconds HISTORY_EXIT_WAIT{5000};

}  // namespace

void finish_before_end(HWND main_window) {
    // Nobody is there to copy, save or pin it any more (nor to answer its Save As): it is kept
    // where captures are kept.
    keep_scroll_captures_at_end();
    if (recorder_is_recording()) stop_recording(false);
    // The file is finished here, not by the outcome the encoder posts, which may never be
    // dispatched.
    join_record_thread();
    // So is a capture on its way to the history.
    if (!history_wait_for_writers(HISTORY_EXIT_WAIT)) debug_log("exit: a history write still runs; not waiting longer");
    tray_remove_icon(main_window);
}

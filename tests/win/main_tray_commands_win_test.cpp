#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/capture_win.h"
#include "dxgi/prewarm_timer_win.h"
#include "frame/frame_win.h"
#include "image/history_win.h"
#include "image/image_file_win.h"
#include "main/main_window_win.h"
#include "main/tray_menu.h"
#include "main/tray_win.h"
#include "main/window_classes_win.h"
#include "pin/pin_window_win.h"
#include "pin/pins_win.h"
#include "record/record_win.h"
#include "scroll/scroll_win.h"
#include "strings/ui_strings.h"
#include "util/text.h"
#include "win/env.h"
#include "win/file_io.h"
#include "win/handles.h"

#include "support/main_window_support_win.h"
#include "support/pin_support_win.h"

namespace {

using namespace test_support;

// Processes this one started, by id.
std::vector<DWORD> child_processes() {
    std::vector<DWORD> ids;
    Handle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snap) return ids;
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL ok = Process32FirstW(snap.get(), &e); ok; ok = Process32NextW(snap.get(), &e))
        if (e.th32ParentProcessID == GetCurrentProcessId()) ids.push_back(e.th32ProcessID);
    return ids;
}

// Ends the children that were not there before: what the shell opened for the test.
void end_new_children(const std::vector<DWORD>& before) {
    for (DWORD id : child_processes()) {
        if (std::find(before.begin(), before.end(), id) != before.end()) continue;
        Handle p(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (!p) continue;
        TerminateProcess(p.get(), 0);
        WaitForSingleObject(p.get(), 5000);
    }
}

// A 2x2 PNG, or bytes that only look like one by name.
void write_history_file(const std::string& path, bool loadable) {
    if (!loadable) {
        write_whole_file(path, "not an image");
        return;
    }
    const uint32_t pixels[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    ASSERT_TRUE(write_png(pixels, 4, 2, 2, path).ok()) << path;
}

// Set while the menu test runs: whether the tray menu was on screen when the timer ended it.
bool MENU_SEEN = false;

void CALLBACK end_menu(HWND, UINT, UINT_PTR, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu && IsWindowVisible(menu)) MENU_SEEN = true;
    EndMenu();
}

// The tray menu's log line, with the menu on screen until the timer ends it.
std::string shown_tray_menu(HWND window) {
    LogCapture log;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, end_menu);
    main_window_proc(window, WM_APP_TRAY, 0, WM_RBUTTONUP);
    KillTimer(nullptr, timer);
    for (const std::string& m : log.messages())
        if (m.starts_with("tray menu: ")) return m;
    return {};
}

void empty_clipboard() {
    for (int i = 0; i < 200 && !OpenClipboard(nullptr); ++i) Sleep(10);
    EmptyClipboard();
    CloseClipboard();
}

class TrayCommands : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        register_window_classes();  // the pins it makes
    }
};

}  // namespace

TEST_F(TrayCommands, PinLastCaptureTakesTheNewestHistoryFile) {
    struct File {
        const char* name;
        bool loadable;
    };
    struct Case {
        const char* what;
        bool folder;
        std::vector<File> files;
        std::vector<std::string> messages;
    };
    const std::string empty_notice = std::string("balloon: Ormick Oxel | ") + ui_text(HISTORY_EMPTY);
    // The 2 x 2 capture becomes a 4 x 4 pin window, whose place follows the cursor.
    const std::string pinned = "pin 4x4 at ";
    const Case cases[] = {
        {"no folder", false, {}, {empty_notice}},
        {"empty folder", true, {}, {empty_notice}},
        {"no PNG", true, {{"Ormick_20240101_000000.txt", true}}, {empty_notice}},
        {"one capture", true, {{"Ormick_20240101_000000.png", true}}, {pinned}},
        {"newest loads", true, {{"Ormick_20240101_000000.png", false}, {"Ormick_20240102_000000.png", true}}, {pinned}},
        // A newest entry that does not load gives way to the newest that does; with none, the notice.
        {"newest broken", true, {{"Ormick_20240101_000000.png", true}, {"Ormick_20240102_000000.png", false}}, {pinned}},
        {"none loads", true, {{"Ormick_20240101_000000.png", false}, {"Ormick_20240102_000000.png\\", true}},
         {empty_notice}},
    };
    for (const Case& c : cases) {
        ScratchEnvFolder local("main-history", {"LOCALAPPDATA"});
        const std::string folder = join_path(local.at("Ormick Oxel"), "History");
        if (c.folder) {
            ASSERT_TRUE(create_folders(folder)) << folder;
        }
        for (const File& f : c.files) {
            const std::string path = join_path(folder, f.name);
            if (path.ends_with('\\')) ASSERT_TRUE(create_folders(path.substr(0, path.size() - 1))) << path;
            else write_history_file(path, f.loadable);
        }
        LogCapture log;
        run_tray_command(window_, TRAY_PIN_LAST_CAPTURE);
        std::vector<std::string> expected = {"tray command 13"};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        std::vector<std::string> got = log.messages();
        if (got.size() == expected.size() && expected.back() == pinned && got.back().starts_with(pinned))
            got.back() = pinned;
        EXPECT_EQ(got, expected) << c.what;
        const std::vector<HWND> pins = pin_windows();
        EXPECT_EQ(pins.size(), c.messages == std::vector<std::string>{pinned} ? 1u : 0u) << c.what;
        for (HWND w : pins) DestroyWindow(w);
    }
}

TEST_F(TrayCommands, OpenHistoryFolderCreatesItWithItsParents) {
    ScratchFolder scratch("main-open-history");
    // LOCALAPPDATA itself does not exist yet.
    const std::string local = scratch.at("Local\\AppData");
    ScopedEnv env({"LOCALAPPDATA"}, local);
    const std::vector<DWORD> before = child_processes();
    run_tray_command(window_, TRAY_OPEN_HISTORY_FOLDER);
    // Whatever window the shell opens for it is no part of the check.
    end_new_children(before);
    EXPECT_TRUE(is_folder(join_path(join_path(local, "Ormick Oxel"), "History")));
}

TEST_F(TrayCommands, IconCallbackOpensTheMenuOnRightClickAndContextMenuOnly) {
    struct Case {
        LPARAM mouse_message;
        bool menu;
    };
    const Case cases[] = {
        {WM_RBUTTONUP, true},
        {WM_CONTEXTMENU, true},
        {WM_RBUTTONDOWN, false},
        {WM_MOUSEMOVE, false},
        {WM_LBUTTONDOWN, false},
        {WM_LBUTTONDBLCLK, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        MENU_SEEN = false;
        // The menu is modal: the timer, run by the menu's own loop, ends it.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, end_menu);
        ASSERT_NE(timer, 0u);
        EXPECT_EQ(main_window_proc(window_, WM_APP_TRAY, 0, c.mouse_message), 0);
        KillTimer(nullptr, timer);
        EXPECT_EQ(MENU_SEEN, c.menu) << std::hex << c.mouse_message;
        EXPECT_EQ(log.has("tray menu: "), c.menu) << std::hex << c.mouse_message;
        EXPECT_FALSE(log.has("tray command")) << std::hex << c.mouse_message;
    }
}

TEST_F(TrayCommands, RestoreClosedPinIsGreyedWhileNothingIsKept) {
    CLOSED_PINS.borrow()->clear();
    const std::string greyed = std::string(ui_text(MENU_RESTORE_CLOSED_PIN)) + " (grayed)";
    const auto restore_greyed = [&] {
        const std::string menu = shown_tray_menu(window_);
        EXPECT_NE(menu, "");
        return menu.find(greyed) != std::string::npos;
    };
    const auto close_pin_of = [](DibBitmap image) { DestroyWindow(create_pin(std::move(image), {}, 0, 0, 0.05f, 100)); };
    EXPECT_TRUE(restore_greyed());
    // A picture over what the closed pins may hold (never drawn: its pages stay untouched).
    std::optional<DibBitmap> large = DibBitmap::create(8192, 8193);
    ASSERT_TRUE(large);
    close_pin_of(std::move(*large));
    EXPECT_TRUE(restore_greyed()) << "a pin too large to keep";
    close_pin_of(solid_image(8, 6, 0));
    EXPECT_FALSE(restore_greyed());
    CLOSED_PINS.borrow()->clear();
}

// During a recording every way to capture stops it and opens nothing; during a scrolling capture
// every way to pin pins that capture, not the clipboard.
TEST_F(TrayCommands, EveryWayInFollowsTheHotkeysRule) {
    const ScopedEnv gdi({"ORMICK_OXEL_GDI"}, std::string());
    const ScratchFolder saves("main-routes");
    const ScratchEnvFolder local("main-routes-history", {"LOCALAPPDATA"});
    {
        auto s = SETTINGS.borrow();
        s->save_dir = saves.path();
        s->record_format = RecordFormat::Gif;
        s->record_fps = 15;
        s->record_cursor = false;
    }
    struct Route {
        const char* what;
        UINT message;  // 0: the tray menu's item `wparam`
        WPARAM wparam;
        LPARAM lparam;
    };
    const auto take = [&](const Route& r) {
        if (r.message) main_window_proc(window_, r.message, r.wparam, r.lparam);
        else run_tray_command(window_, static_cast<uint32_t>(r.wparam));
    };
    const Route captures[] = {
        {"capture hotkey", WM_HOTKEY, HOTKEY_ID_CAPTURE, 0},
        {"tray click", WM_APP_TRAY, 0, WM_LBUTTONUP},
        {"tray Capture", 0, TRAY_CAPTURE, 0},
        {"tray Capture and copy", 0, TRAY_CAPTURE_COPY, 0},
        {"tray Capture in 3 seconds", 0, TRAY_CAPTURE_DELAYED, 0},
        {"--capture-copy", WM_APP_INSTANCE_COMMAND, 4, 0},
    };
    for (const Route& r : captures) {
        start_recording({100, 100, 260, 220});
        ASSERT_TRUE(recorder_is_recording()) << r.what;
        take(r);
        EXPECT_FALSE(recorder_is_recording()) << r.what;
        EXPECT_FALSE(frame_is_shown()) << r.what;
        // No capture waits to open once the recording is gone.
        EXPECT_FALSE(KillTimer(window_, TIMER_DELAYED_CAPTURE)) << r.what;
        EXPECT_FALSE(KillTimer(window_, TIMER_DELAYED_CAPTURE_COPY)) << r.what;
        EXPECT_FALSE(capture_session_showing()) << r.what;
    }
    join_record_thread();

    const Rect region{120, 140, 320, 300};
    const HWND under = create_test_popup({L"OxelTestRouteTarget", DefWindowProcW,
                                          static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))},
                                         region, WS_EX_TOPMOST);
    ShowWindow(under, SW_SHOWNOACTIVATE);
    const Route pins[] = {
        {"pin hotkey", WM_HOTKEY, HOTKEY_ID_PIN, 0},
        {"tray Pin clipboard image", 0, TRAY_PIN_CLIPBOARD, 0},
        {"--pin", WM_APP_INSTANCE_COMMAND, 2, 0},
    };
    for (const Route& r : pins) {
        empty_clipboard();
        start_scroll_capture(region);
        ASSERT_TRUE(scroll_session_active()) << r.what;
        const ULONGLONG end = GetTickCount64() + 10000;  // timers run late on a busy machine
        while (!scroll_result_image() && GetTickCount64() < end) pump_messages_for(20);
        ASSERT_TRUE(scroll_result_image()) << r.what << ": no first frame";
        take(r);
        EXPECT_FALSE(scroll_session_active()) << r.what;
        const std::vector<HWND> now = pin_windows();
        EXPECT_EQ(now.size(), 1u) << r.what;
        for (HWND w : now) DestroyWindow(w);
    }
    DestroyWindow(under);
    history_wait_for_writers(std::chrono::milliseconds(5000));
    pump(window_);
    stop_prewarm_timer();
}

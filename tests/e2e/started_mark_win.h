#pragma once
// The end-to-end harness launches a test exe again only when Wine ended it before any of its
// code ran. The sign is this file: each test exe creates the file that ORMICK_E2E_STARTED
// names as the first thing it does.
#include <windows.h>

#include <string>

inline void mark_started() {
    const DWORD size = GetEnvironmentVariableW(L"ORMICK_E2E_STARTED", nullptr, 0);
    if (size <= 1) return;
    std::wstring path(size, L'\0');
    if (GetEnvironmentVariableW(L"ORMICK_E2E_STARTED", path.data(), size) != size - 1) return;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

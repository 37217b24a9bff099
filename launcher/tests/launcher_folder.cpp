// The window tests' build folder and message helpers.
#include "launcher_folder.h"

#include <iterator>
#include <utility>

namespace {

void RemoveEntries(const std::wstring &folder, bool keepPrograms) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        // The length check keeps the subtraction from wrapping on short names; a file called just
        // ".exe" is not kept.
        if (keepPrograms && name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0)
            continue;
        const std::wstring path = folder + L"\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // RemoveDirectoryW takes only an empty folder, so the contents go first. Programs are
            // kept at the top level only, hence false here.
            RemoveEntries(path, false);
            RemoveDirectoryW(path.c_str());
        } else {
            DeleteFileW(path.c_str());
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

void MakeParents(const std::wstring &path) {
    // The search starts behind the build folder's own backslash. For "bios\SCPH1001.BIN" it stops
    // once, after "bios", and makes that folder; the file name has no backslash behind it and is
    // left to PutFile. A folder that is already there just makes the call fail, which is ignored.
    for (size_t at = path.find(L'\\', TestBuildFolder().size() + 1); at != std::wstring::npos;
         at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
}

// The answer and what was seen, for the hook that runs on this thread.
int g_boxAnswer = 0;
// Points at the local result of AnswerMessageBox, and is set only while its action runs.
AnsweredBox *g_box = nullptr;
bool g_guarding = false;
std::vector<AnsweredBox> g_unexpectedBoxes;
HHOOK g_hook = nullptr;

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

AnsweredBox Seen(HWND box) {
    return {true, TextOf(box), TextOf(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER)};
}

// Once a message box has set up its texts, note them and post the answer,
// which its loop then takes. A message box ends on any of its answers.
LRESULT CALLBACK AnswerHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        // Only the first box of an action gets the chosen answer. A second one falls through to
        // the guard, if that is on.
        if (g_box && !g_box->shown) {
            *g_box = Seen(call->hwnd);
            PostMessageW(call->hwnd, WM_COMMAND, g_boxAnswer, 0);
        } else if (g_guarding) {
            g_unexpectedBoxes.push_back(Seen(call->hwnd));
            PostMessageW(call->hwnd, WM_COMMAND, IDNO, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void HookBoxes() {
    if (!g_hook) g_hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AnswerHook, nullptr, GetCurrentThreadId());
}

void UnhookBoxesUnlessGuarding() {
    if (g_guarding || !g_hook) return;
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
}

} // namespace

std::wstring TestBuildFolder() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    const std::wstring program(path, length);
    return program.substr(0, program.find_last_of(L"\\/"));
}

std::wstring InBuildFolder(const std::wstring &relative) {
    return TestBuildFolder() + L"\\" + relative;
}

void ClearBuildFolder() {
    RemoveEntries(TestBuildFolder(), true);
}

void PutFile(const std::wstring &relative, const std::string &prefix, size_t size) {
    const std::wstring path = InBuildFolder(relative);
    MakeParents(path);
    std::string bytes = prefix;
    // Pads with zero bytes but never cuts: with the default size of 0 the whole prefix is written.
    if (bytes.size() < size) bytes.resize(size, '\0');
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void LayOutInstallation() {
    PutFile(L"bios\\SCPH1001.BIN", "", 524'288);
    PutFile(L"gamedata\\Jogo Léo.bin", "any size will do");
    PutFile(L"disc\\SLUS_099.99", "PS-X EXE", 500'000);
}

bool FileExists(const std::wstring &relative) {
    // True for a folder as well as for a file.
    return GetFileAttributesW(InBuildFolder(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadBytes(const std::wstring &relative) {
    HANDLE file = CreateFileW(InBuildFolder(relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is dropped rather than ending the loop, so the messages behind it are
        // still handled and no later loop finds it.
        if (message.message == WM_QUIT) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

AnsweredBox AnswerMessageBox(int answer, const std::function<void()> &action) {
    AnsweredBox box;
    // Set before the action, because the box's own loop keeps the action from returning until the
    // hook has answered. If no box appears, the result comes back with shown still false.
    g_box = &box;
    g_boxAnswer = answer;
    HookBoxes();
    action();
    UnhookBoxesUnlessGuarding();
    g_box = nullptr;
    return box;
}

void StartAnsweringUnexpectedMessageBoxes() {
    g_guarding = true;
    HookBoxes();
}

std::vector<AnsweredBox> StopAnsweringUnexpectedMessageBoxes() {
    g_guarding = false;
    UnhookBoxesUnlessGuarding();
    // Empties the list as it hands it over, so the next test starts without these boxes.
    return std::exchange(g_unexpectedBoxes, {});
}

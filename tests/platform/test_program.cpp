/*
 * Runs a test's lambdas where the platform expects plain functions. runProgram parks the test's
 * main in a global, which a fixed WinMain calls, and Boxes::proc puts each dialog handler in a
 * global slot served by a function made for that slot. A message goes first to the log and then to
 * the handler. As this state is global, runs cannot be nested, and a Boxes must outlive the
 * dialogs that use its procedures.
 */
#include "tests/platform/test_program.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/run.h"

namespace ptest {
namespace {

// Points at runProgram's own parameter, so testWinMain may be called only while runProgram is
// running.
std::function<int(HINSTANCE)>* currentMain = nullptr;

int PASCAL testWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return (*currentMain)(instance); }

struct Slot {
    bool used = false;
    std::string box;
    MessageLog* log = nullptr;
    DialogHandler handler;
};

constexpr size_t slotCount = 8;
std::array<Slot, slotCount> slots;

// A DLGPROC carries no context pointer, so the slot's index is compiled into the function:
// procs[3] reads slots[3].
template <size_t N>
DWORD CALLBACK slotProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Slot& s = slots[N];
    if (!s.used) return FALSE;
    // Recorded before the handler runs, so messages the handler itself sends are logged after this
    // one.
    s.log->record(s.box, dialog, message, wParam, lParam);
    return s.handler ? s.handler(dialog, message, wParam, lParam) : FALSE;
}

template <size_t... N>
constexpr std::array<DLGPROC, slotCount> makeProcs(std::index_sequence<N...>) {
    return {slotProc<N>...};
}

constexpr std::array<DLGPROC, slotCount> procs = makeProcs(std::make_index_sequence<slotCount>());

}  // namespace

int runProgram(ScriptedHost& host, std::function<int(HINSTANCE)> main) {
    // A destructor clears the pointer, so it is reset even when the run throws.
    struct MainScope {
        explicit MainScope(std::function<int(HINSTANCE)>& m) { currentMain = &m; }
        ~MainScope() { currentMain = nullptr; }
    } scope(main);
    platform::Program program;
    program.winMain = testWinMain;
    program.resources = &platformFixtures();
    program.modulePath = "/tests/PLATFORM.EXE";
    return platform::run(host, program, platform::ScreenSize{640, 480});
}

// Slots are recognised by their log, so two Boxes alive at once need different logs.
Boxes::~Boxes() {
    for (Slot& s : slots)
        if (s.log == &log_) s = Slot{};
}

DLGPROC Boxes::proc(const std::string& box, DialogHandler handler) {
    for (size_t i = 0; i < slotCount; ++i)
        if (!slots[i].used) {
            slots[i] = Slot{true, box, &log_, std::move(handler)};
            return procs[i];
        }
    throw std::logic_error("a test uses more dialog procedures than there are slots");
}

DLGPROC Boxes::endingOnCancel(const std::string& box) {
    return proc(box, [](HWND h, UINT message, WPARAM wParam, LPARAM) -> DWORD {
        if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(h, IDCANCEL);
        return message == WM_INITDIALOG || message == WM_COMMAND;
    });
}

std::optional<inspect::Window> windowOf(HWND window) {
    for (inspect::Window& w : inspect::windows())
        if (w.handle == HANDLE_VALUE(window)) return std::move(w);
    return std::nullopt;
}

// Gives nullopt both when the dialog is not on the screen and when it has no such control.
std::optional<inspect::Control> controlOf(HWND dialog, int id) {
    std::optional<inspect::Window> w = windowOf(dialog);
    if (!w) return std::nullopt;
    for (inspect::Control& c : w->controls)
        if (c.id == id) return std::move(c);
    return std::nullopt;
}

int focusedId() {
    HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : 0;
}

}  // namespace ptest

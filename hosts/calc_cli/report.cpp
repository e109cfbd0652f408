/*
 * Turns the outcome of a calculator run into text for standard output, either bare lines or one
 * JSON object, and supplies the input-error text. The JSON writers share one scheme: members are
 * added to a JsonObject in a fixed order, strings are quoted through JsonString first, and a
 * newline ends the object. The input-error text is loaded from the program's string resources at
 * each call.
 */
#include "calc_cli/report.h"

#include <cstdio>

#include "platform/kernel/handles.h"
#include "platform/kernel/resource.h"
#include "platform/state.h"

const kernel::ResourceTable& tolvaneResources();

namespace calccli {
namespace {

std::string withoutLeadingBlanks(const std::string& s) {
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The program's string id as the program itself loads it: its resources
// registered as a module in a platform state of the call's own, read with
// LoadString. Empty when there is no such string.
std::string programString(UINT id) {
    platform::StateScope state;
    WORD handle = kernel::handles().allocate(kernel::HandleKind::Module);
    HINSTANCE instance = MAKE_HANDLE(HINSTANCE, handle);
    kernel::registerModule(instance, tolvaneResources());
    char text[256];  // a string's length is one byte
    int length = LoadString(instance, id, text, int(sizeof text));
    // Undone in reverse order, so the handle is not released while a module is still registered
    // under it.
    kernel::unregisterModule(instance);
    kernel::handles().release(handle);
    // Built from the returned length, so a length of 0 gives an empty string whatever text holds.
    return std::string(text, size_t(length));
}

}  // namespace

std::string LinesText(const Answer& answer) {
    std::string out;
    // A line of nothing but blanks still gives an empty line, so the number of lines stays the
    // same.
    for (const ResultLine& line : answer.lines) out += withoutLeadingBlanks(line.text) + '\n';
    return out;
}

std::string JsonText(const std::string& name, const Answer& answer) {
    JsonObject o;
    o.add("calculator", JsonString(name));
    o.add("status", JsonString(answer.error.empty() ? "ok" : "error"));
    if (!answer.error.empty()) o.add("error", JsonString(answer.error));
    // Both are already written as JSON objects, so they go in unquoted.
    o.add("inputs", answer.inputs.text());
    o.add("results", answer.results.text());
    std::string lines = "[";
    for (size_t i = 0; i < answer.lines.size(); ++i)
        lines += (i ? ", " : "") + JsonString(withoutLeadingBlanks(answer.lines[i].text));
    o.add("lines", lines + "]");
    return o.text() + "\n";
}

std::string RefusalJson(const std::string& name, const Refused& refused) {
    JsonObject o;
    o.add("calculator", JsonString(name));
    o.add("status", JsonString("refused"));
    o.add("option", JsonString(refused.option));
    // The value stays a string, since a refused entry such as 1,5 need not be a number.
    o.add("value", JsonString(refused.value));
    o.add("reason", JsonString(refused.reason));
    return o.text() + "\n";
}

std::string UsageJson(const std::string& name, const std::string& reason) {
    JsonObject o;
    o.add("calculator", JsonString(name));
    o.add("status", JsonString("usage error"));
    o.add("reason", JsonString(reason));
    return o.text() + "\n";
}

std::string InputErrorText() {
    std::string text = programString(10);
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

}  // namespace calccli

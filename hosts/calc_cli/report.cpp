#include "hosts/calc_cli/report.h"

#include <cstdio>
#include <span>

#include "platform/kernel/resource_table.h"

const kernel::ResourceTable& tolvaneResources();

namespace calccli {
namespace {

std::string withoutLeadingBlanks(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// String id's bytes in the string blocks of the program's resources (block
// id / 16 + 1, each string a length byte and its characters), or empty.
std::string programString(unsigned id)
{
    constexpr uint16_t stringType = 6;
    const kernel::ResourceTable& table = tolvaneResources();
    for (const kernel::ResourceEntry& e : std::span(table.entries, table.count)) {
        if (e.typeId != stringType || e.nameId != id / 16 + 1) continue;
        std::span<const uint8_t> block(e.data, e.size);
        size_t pos = 0;
        for (unsigned i = 0; i < id % 16 && pos < block.size(); ++i) pos += 1 + size_t(block[pos]);
        if (pos >= block.size() || pos + 1 + block[pos] > block.size()) return {};
        return std::string(reinterpret_cast<const char*>(block.data() + pos + 1), block[pos]);
    }
    return {};
}

}  // namespace

std::string LinesText(const Answer& answer)
{
    std::string out;
    for (const ResultLine& line : answer.lines) out += withoutLeadingBlanks(line.text) + '\n';
    return out;
}

std::string JsonText(const std::string& name, const Answer& answer)
{
    JsonObject o;
    o.add("calculator", JsonString(name));
    o.add("status", JsonString(answer.error.empty() ? "ok" : "error"));
    if (!answer.error.empty()) o.add("error", JsonString(answer.error));
    o.add("inputs", answer.inputs.text());
    o.add("results", answer.results.text());
    std::string lines = "[";
    for (size_t i = 0; i < answer.lines.size(); ++i)
        lines += (i ? ", " : "") + JsonString(withoutLeadingBlanks(answer.lines[i].text));
    o.add("lines", lines + "]");
    return o.text() + "\n";
}

std::string InputErrorText()
{
    std::string text = programString(10);
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

}  // namespace calccli

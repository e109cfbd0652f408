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

std::string jsonString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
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

void printLines(std::ostream& out, const Answer& answer)
{
    for (const ResultLine& line : answer.lines) out << withoutLeadingBlanks(line.text) << '\n';
}

void printJson(std::ostream& out, const std::string& name, const Answer& answer)
{
    out << "{\"calculator\": " << jsonString(name) << ", \"lines\": [";
    for (size_t i = 0; i < answer.lines.size(); ++i)
        out << (i ? ", " : "") << jsonString(withoutLeadingBlanks(answer.lines[i].text));
    out << "], \"values\": {";
    for (size_t i = 0; i < answer.values.size(); ++i)
        out << (i ? ", " : "") << jsonString(answer.values[i].name) << ": " << answer.values[i].json;
    out << "}}\n";
}

std::string inputErrorText()
{
    std::string text = programString(10);
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

}  // namespace calccli

/*
 * Generates C++ text in three steps: a byte array for each resource that has data, a table of
 * entries pointing to those arrays, and a function returning the whole table. Arrays are named by
 * their resource's index in the vector, which is what ties the first step to the second.
 */
#include "rc/cpp_output.h"

#include <cstdio>

namespace rc {
namespace {

// A C++ string literal; octal escapes, unlike hex ones, cannot swallow the
// characters that follow them.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // A question mark is escaped too, so that two in a row cannot begin a trigraph.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[8];
            // Always three octal digits, so a following digit stays separate: a quote is written
            // as \042.
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

void writeBytes(std::ostream& out, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
        out << (i % 16 == 0 ? "\n    " : " ") << hex;
    }
    out << "\n";
}

}  // namespace

void writeResourceSource(std::ostream& out, const std::vector<Resource>& resources, const std::string& functionName,
                         const std::string& scriptName) {
    out << "// Compiled from " << scriptName << " by tolvane_rc; edit the script, not this file.\n"
        << "#include <cstdint>\n\n"
        << "#include \"platform/kernel/resource_table.h\"\n\n"
        << "const kernel::ResourceTable& " << functionName << "();\n\n"
        << "namespace {\n\n";
    for (size_t i = 0; i < resources.size(); ++i) {
        // C++ has no arrays of length zero, so an empty resource gets none and its entry below
        // holds nullptr. Its index is still used up: the names may run resource0, resource2.
        if (resources[i].data.empty()) continue;
        out << "// " << resources[i].type.describe() << " " << resources[i].name.describe() << "\n"
            << "const uint8_t resource" << i << "[] = {";
        writeBytes(out, resources[i].data);
        out << "};\n\n";
    }
    // With no resources the entries array is left out for the same reason, and the table is given
    // nullptr and 0.
    if (!resources.empty()) {
        out << "const kernel::ResourceEntry entries[] = {\n";
        for (size_t i = 0; i < resources.size(); ++i) {
            const Resource& r = resources[i];
            // Type and name are each written as a pair: a number with nullptr, or 0 with a string
            // literal.
            out << "    {" << r.type.id.value_or(0) << ", " << (r.type.id ? "nullptr" : literal(r.type.name)) << ", "
                << r.name.id.value_or(0) << ", " << (r.name.id ? "nullptr" : literal(r.name.name)) << ", "
                << (r.data.empty() ? "nullptr" : "resource" + std::to_string(i)) << ", " << r.data.size() << "},\n";
        }
        out << "};\n\n";
    }
    out << "}  // namespace\n\n"
        << "const kernel::ResourceTable& " << functionName << "() {\n"
        << "    static const kernel::ResourceTable table{" << (resources.empty() ? "nullptr" : "entries") << ", "
        << resources.size() << "};\n"
        << "    return table;\n"
        << "}\n";
}

}  // namespace rc

#!/usr/bin/env python3
"""What a WebAssembly module's bytes are: its sections, and its code by
function and by the library each function came from.

    bench/wasm_sizes.py MODULE.wasm [LIBRARY.a ...] [--top N]

The function names come from the module's name section (the linker's
output before wasm-opt, which keeps them); a function is put under the
first library given whose archive defines it (llvm-nm), a C++ library
template made for the program under libc++'s templates, anything else
under "program".
"""
import subprocess
import sys
from collections import defaultdict


def uleb(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def sections(data):
    if data[:4] != b"\0asm":
        raise SystemExit("not a WebAssembly module")
    pos = 8
    while pos < len(data):
        kind = data[pos]
        size, body = uleb(data, pos + 1)
        name = None
        if kind == 0:
            length, at = uleb(data, body)
            name = data[at : at + length].decode()
        yield kind, name, data[body : body + size], body + size - pos
        pos = body + size


def imported_functions(body):
    count, pos = uleb(body, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            length, pos = uleb(body, pos)
            pos += length
        kind = body[pos]
        pos += 1
        if kind == 0:
            functions += 1
            _, pos = uleb(body, pos)
        elif kind == 1:  # table: element type, limits
            pos += 1
            flags, pos = uleb(body, pos)
            _, pos = uleb(body, pos)
            if flags & 1:
                _, pos = uleb(body, pos)
        elif kind == 2:  # memory: limits
            flags, pos = uleb(body, pos)
            _, pos = uleb(body, pos)
            if flags & 1:
                _, pos = uleb(body, pos)
        elif kind == 3:  # global: type, mutability
            pos += 2
    return functions


def function_names(body):
    length, pos = uleb(body, 0)
    pos += length  # the section's own name, "name"
    names = {}
    while pos < len(body):
        sub = body[pos]
        size, pos = uleb(body, pos + 1)
        end = pos + size
        if sub == 1:
            count, at = uleb(body, pos)
            for _ in range(count):
                index, at = uleb(body, at)
                length, at = uleb(body, at)
                names[index] = body[at : at + length].decode(errors="replace")
                at += length
        pos = end
    return names


def body_sizes(body):
    count, pos = uleb(body, 0)
    sizes = []
    for _ in range(count):
        size, at = uleb(body, pos)
        sizes.append(at - pos + size)
        pos = at + size
    return sizes


def defined_symbols(archive):
    # Demangled, as the linker writes names into the name section.
    out = subprocess.run(["llvm-nm", "--defined-only", "--demangle", "--format=just-symbols", archive],
                         capture_output=True, text=True, check=True).stdout
    return {line.strip() for line in out.splitlines() if line.strip() and not line.endswith(":")}


def demangle(names):
    out = subprocess.run(["llvm-cxxfilt"], input="\n".join(names), capture_output=True, text=True, check=True)
    return out.stdout.splitlines()


def main(argv):
    top = 25
    if "--top" in argv:
        at = argv.index("--top")
        top = int(argv[at + 1])
        del argv[at : at + 2]
    if not argv:
        raise SystemExit(__doc__)
    data = open(argv[0], "rb").read()
    libraries = [(lib.rsplit("/", 1)[-1], defined_symbols(lib)) for lib in argv[1:]]

    imports = 0
    names = {}
    sizes = []
    print(f"{argv[0]}: {len(data)} bytes")
    print("\n| section | bytes |\n|---|---:|")
    for kind, name, body, total in sections(data):
        label = name if kind == 0 else ["custom", "type", "import", "function", "table", "memory", "global",
                                        "export", "start", "element", "code", "data", "data count"][kind]
        print(f"| {label} | {total} |")
        if kind == 2:
            imports = imported_functions(body)
        elif kind == 10:
            sizes = body_sizes(body)
        elif kind == 0 and name == "name":
            names = function_names(body)

    functions = [(size, names.get(imports + i, f"function {imports + i}")) for i, size in enumerate(sizes)]
    by_library = defaultdict(int)
    for size, name in functions:
        if "std::" in name.split("(")[0]:
            owner = "libc++ templates, made for the program"
        else:
            owner = next((lib for lib, symbols in libraries if name in symbols), "program")
        by_library[owner] += size
    print("\n| library | code bytes |\n|---|---:|")
    for owner, size in sorted(by_library.items(), key=lambda item: -item[1]):
        print(f"| {owner} | {size} |")

    functions.sort(reverse=True)
    shown = functions[:top]
    print(f"\n| function (largest {len(shown)} of {len(functions)}) | bytes |\n|---|---:|")
    for (size, _), readable in zip(shown, demangle([name for _, name in shown])):
        print(f"| `{readable[:100]}` | {size} |")


if __name__ == "__main__":
    main(sys.argv[1:])

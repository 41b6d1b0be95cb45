"""What the first playable page weighs as a server sends it (gzip), and what makes up its wasm: the
code of each library, told from the build's symbol map (sangar.js.symbols, function index to
name) and the archives that define those names.

    /usr/bin/python3 bench/web_size.py [--web build/web] [--web-build build/web-obj] [--deps PREFIX]
"""
import argparse
import glob
import gzip
import os
import re
import subprocess
import sys

# The files a browser fetches before the menu can be touched.
FIRST_PAGE = ["index.html", "page.js", "sangar.js", "sangar.wasm", "sangar.data"]
GZIP_LEVEL = 6  # what servers use by default (nginx's gzip_comp_level is lower, Apache's is 6)

# Archive name patterns to the library a reader knows, first match wins.
LIBRARIES = [
    (r"libsangar_(base|device|core|physics|input|media|ui|nav|headless|net|desktop)\.a", "engine layer and backend"),
    (r"libsangar_.*\.a", "the game"),
    (r"lib(Bullet.*|LinearMath)\.a", "Bullet"),
    (r"libharfbuzz.*\.a", "HarfBuzz"),
    (r"libfreetype\.a", "FreeType"),
    (r"libSDL2.*\.a", "SDL2, SDL2_ttf, SDL2_mixer"),
    (r"libfribidi\.a", "FriBidi"),
    (r"lib(Recast|Detour.*)\.a", "Recast/Detour"),
    (r"libstb\.a", "stb"),
    (r"libc\+\+.*\.a|libc\+\+abi.*\.a", "C++ library"),
    (r".*\.a", "C library, allocator, GL and the rest"),
]


def gz(data):
    return len(gzip.compress(data, GZIP_LEVEL, mtime=0))


def first_page(web):
    """[(file, bytes, gzip bytes)] of the first page."""
    rows = []
    for name in FIRST_PAGE:
        path = os.path.join(web, name)
        with open(path, "rb") as f:
            data = f.read()
        rows.append((name, len(data), gz(data)))
    return rows


def _leb(data, pos):
    result = shift = 0
    while True:
        b = data[pos]
        pos += 1
        result |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return result, pos


def wasm_sections(data):
    """{section name: size} and the sizes of the function bodies, by function index."""
    if data[:4] != b"\0asm":
        raise ValueError("not a wasm module")
    names = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global",
             7: "export", 8: "start", 9: "element", 10: "code", 11: "data", 12: "data count"}
    pos, sizes, imported, bodies = 8, {}, 0, []
    while pos < len(data):
        sid = data[pos]
        size, body = _leb(data, pos + 1)
        end = body + size
        name = names.get(sid, "other")
        sizes[name] = sizes.get(name, 0) + (end - pos)
        if sid == 2:  # count the imported functions: they come first in the index space
            count, p = _leb(data, body)
            for _ in range(count):
                for _ in range(2):
                    n, p = _leb(data, p)
                    p += n
                kind = data[p]
                p += 1
                if kind == 0:
                    _, p = _leb(data, p)
                    imported += 1
                elif kind == 1:
                    p += 1
                    flags, p = _leb(data, p)
                    _, p = _leb(data, p)
                    if flags & 1:
                        _, p = _leb(data, p)
                elif kind == 2:
                    flags, p = _leb(data, p)
                    _, p = _leb(data, p)
                    if flags & 1:
                        _, p = _leb(data, p)
                elif kind == 3:
                    p += 2
        elif sid == 10:
            count, p = _leb(data, body)
            for i in range(count):
                n, q = _leb(data, p)
                bodies.append((imported + i, q + n - p))
                p = q + n
        pos = end
    return sizes, bodies


def _unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def symbol_names(path):
    names = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            index, _, name = line.rstrip("\n").partition(":")
            if index.isdigit():
                names[int(index)] = _unescape(name)
    return names


def library_of_names(archives):
    """{demangled name: library} from the archives' defined functions (llvm-nm)."""
    nm = "llvm-nm" if subprocess.call(["which", "llvm-nm"], stdout=subprocess.DEVNULL) == 0 else "llvm-nm-14"
    owner = {}
    for archive in archives:
        lib = next(label for pattern, label in LIBRARIES if re.fullmatch(pattern, os.path.basename(archive)))
        out = subprocess.run([nm, "-C", "--defined-only", "--format=just-symbols", archive],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        for name in out.splitlines():
            owner.setdefault(name, lib)
    return owner


def wasm_breakdown(wasm_path, symbols_path, archives):
    """{section: bytes}, and [(library, code bytes, gzip share estimate)] biggest first."""
    with open(wasm_path, "rb") as f:
        data = f.read()
    sections, bodies = wasm_sections(data)
    if not symbols_path or not os.path.exists(symbols_path):
        return sections, []
    names = symbol_names(symbols_path)
    owner = library_of_names(archives)
    by_lib = {}
    for index, size in bodies:
        name = names.get(index, "")
        lib = owner.get(name)
        if lib is None:
            # Names the linker made unique or the optimiser merged: tell them by their shape.
            base = re.sub(r"\.\d+$", "", name)
            lib = owner.get(base)
            if lib is None:
                lib = ("the game" if re.match(r"(sg::|std::__2::.*sg::)", base) else
                       "Bullet" if re.match(r"bt[A-Z]", base) else "unattributed")
        by_lib[lib] = by_lib.get(lib, 0) + size
    return sections, sorted(by_lib.items(), key=lambda kv: -kv[1])


def archives_for(web_build, deps):
    libs = sorted(glob.glob(os.path.join(web_build, "*.a")))
    if deps:
        libs += sorted(glob.glob(os.path.join(deps, "lib", "*.a")))
    sysroot = "/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten"
    for name in ["libc++-noexcept.a", "libc++abi-noexcept.a", "libc.a", "libdlmalloc.a", "libcompiler_rt.a",
                 "libGL-webgl2-full_es3.a", "libGL-webgl2.a", "libal.a", "libhtml5.a", "libstubs.a",
                 "libsockets.a", "libc++.a", "libc++abi.a"]:
        path = os.path.join(sysroot, name)
        if os.path.exists(path):
            libs.append(path)
    return libs


def deps_prefix(web_build):
    cache = os.path.join(web_build, "CMakeCache.txt")
    if os.path.exists(cache):
        with open(cache) as f:
            for line in f:
                if line.startswith("SANGAR_WEB_PREFIX:"):
                    return line.split("=", 1)[1].strip()
    return None


def report(web, web_build, say=print):
    """Prints the download table and the wasm's make-up; the total gzip bytes."""
    rows = first_page(web)
    total = sum(r[2] for r in rows)
    say("%-14s %12s %12s" % ("file", "bytes", "gzip -%d" % GZIP_LEVEL))
    for name, raw, packed in rows:
        say("%-14s %12s %12s" % (name, "{:,}".format(raw), "{:,}".format(packed)))
    say("%-14s %12s %12s   %.2f MB (goal <= 2 MB)" % ("total", "{:,}".format(sum(r[1] for r in rows)),
                                                       "{:,}".format(total), total / 1e6))
    sections, libs = wasm_breakdown(os.path.join(web, "sangar.wasm"), os.path.join(web_build, "sangar.js.symbols"),
                                    archives_for(web_build, deps_prefix(web_build)))
    say("the wasm: " + ", ".join("%s %s" % (k, "{:,}".format(v)) for k, v in
                                 sorted(sections.items(), key=lambda kv: -kv[1]) if v > 1000))
    if libs:
        code = sum(v for _, v in libs)
        say("its code by library: " + ", ".join("%s %.0f%%" % (k, 100.0 * v / code) for k, v in libs))
    return total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default="build/web")
    ap.add_argument("--web-build", default="build/web-obj")
    a = ap.parse_args()
    report(a.web, a.web_build)


if __name__ == "__main__":
    sys.exit(main())

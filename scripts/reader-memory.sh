#!/usr/bin/env bash
# Peak memory of every reader against the size of a hostile file made for it:
# bare object sections (the most objects a byte can ask for) as a project, a
# project archive, an object library and an object library archive (deflated:
# a few kilobytes unpack to megabytes), and a chain of sub-pages as a texture
# library. Each file is read once by the reader's libFuzzer target (built with
# clang as scripts/fuzz.sh does) under /usr/bin/time; an empty input gives
# the program's own size. Prints a Markdown table.
# Usage: scripts/reader-memory.sh [sizes in KiB...]   (default: 16 256 2048 8192)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/fuzz
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(16 256 2048 8192)
if [ ! -f "$BUILD/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELLOMAR_FUZZ=ON -DVELLOMAR_TESTS=OFF -DVELLOMAR_BENCH=OFF -DVELLOMAR_GUI=OFF >/dev/null
fi
cmake --build "$BUILD" -j"${JOBS:-4}" --target fuzz_projectload fuzz_archiveload fuzz_libraryload \
  fuzz_objectlibraries fuzz_texturelibrary >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

python3 - "$work" "${SIZES[@]}" <<'PY'
import sys, zlib
work, sizes = sys.argv[1], [int(s) * 1024 for s in sys.argv[2:]]

def bare_parts(size, head):
    out, i, length = [head], 0, len(head)
    while length < size:
        i += 1
        out.append("[Part%d]\n" % i)
        length += len(out[-1])
    return "".join(out)

def entry(name, text):
    packed = zlib.compress(text.encode(), 9)
    return (("[File]\nName=%s\nUncpSize=%d\nDataSize=%-12d\n" % (name, len(text), len(packed))).encode()
            + packed + b"\n\n")

project_head = "[Room]\nFileVersion=1110\nEncoding=utf-8\n\n[Floor]\n"
for size in sizes:
    def write(kind, data):
        with open("%s/%s-%d" % (work, kind, size), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
    write("project", bare_parts(size, project_head) + "[EndFloor]\n")
    write("library", bare_parts(size, "[LibSetup]\nLibName=bare\nPage0=Bare\n"))
    # The archives are as large as the others once unpacked: their files are
    # a few hundred times smaller.
    write("archive", entry("bare.vep", bare_parts(size, project_head) + "[EndFloor]\n"))
    write("libarchive", b"[LibSetup]\nCompression=zlib\n\n" +
          entry("bare.vel", bare_parts(size, "[LibSetup]\nLibName=bare\nPage0=Bare\n")))
    pages, i, length = ["[TextureLib]\nVersion=1110\n\n"], 0, 0
    while length < size:
        pages.append("[Page%d]\nName=P%d\nSubPageOf=P%d\n\n" % (i + 1, i, i + 1))
        length += len(pages[-1])
        i += 1
    write("textures", "".join(pages))
for kind in ("project", "library", "archive", "libarchive", "textures"):
    open("%s/%s-0" % (work, kind), "wb").close()
PY

peak() { # target input -> peak resident KiB
  /usr/bin/time -f %M "$BUILD/fuzz/$1" -rss_limit_mb=16384 "$2" 2>&1 >/dev/null | tail -n 1
}
printf '| reader | file | unpacked | peak resident |\n|---|---|---|---|\n'
for kind in project archive library libarchive textures; do
  case $kind in
    project) target=fuzz_projectload; name="project (bare objects)" ;;
    archive) target=fuzz_archiveload; name="project archive (deflated bare objects)" ;;
    library) target=fuzz_objectlibraries; name="object library (bare objects)" ;;
    libarchive) target=fuzz_objectlibraries; name="object library archive (deflated)" ;;
    textures) target=fuzz_texturelibrary; name="texture library (chain of sub-pages)" ;;
  esac
  base=$(peak $target "$work/$kind-0")
  printf '| %s | empty | | %d MiB (the program alone) |\n' "$name" $((base / 1024))
  for size in "${SIZES[@]}"; do
    f="$work/$kind-$((size * 1024))"
    bytes=$(stat -c %s "$f")
    unpacked=""
    if [ $kind = archive ] || [ $kind = libarchive ]; then unpacked="$size KiB"; fi
    kib=$(peak $target "$f")
    printf '| %s | %d KiB | %s | %d MiB (+%d) |\n' "$name" $((bytes / 1024)) "$unpacked" $((kib / 1024)) $(((kib - base) / 1024))
  done
done

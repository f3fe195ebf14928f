#!/usr/bin/env python3
"""Writes a Brotli (.br) and a gzip (.gz) copy beside each of the page's compressible
files, which scripts/serve-web.py sends to a browser that takes them: compressed once per
build, at the strongest settings, instead of on every request.

precompress-web.py WWW BROTLI   (BROTLI: the path of Debian's brotli tool)

A copy is made again only when its file is newer; copies whose file went away are removed.
"""
import gzip
import os
import subprocess
import sys

COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".ico")


def stale(copy, source):
    return not os.path.isfile(copy) or os.path.getmtime(copy) < os.path.getmtime(source)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: precompress-web.py WWW BROTLI")
    www, brotli = sys.argv[1], sys.argv[2]
    made = 0
    for d, _, names in os.walk(www):
        for name in names:
            path = os.path.join(d, name)
            if name.endswith((".br", ".gz")):
                if not os.path.isfile(path[:-3]):
                    os.remove(path)
                continue
            if not name.endswith(COMPRESSED):
                continue
            if stale(path + ".gz", path):
                with open(path, "rb") as f:
                    data = f.read()
                with open(path + ".gz.new", "wb") as f:
                    # mtime 0: the same file gives the same copy (and the same tag).
                    f.write(gzip.compress(data, compresslevel=9, mtime=0))
                os.replace(path + ".gz.new", path + ".gz")
                made += 1
            if stale(path + ".br", path):
                r = subprocess.run([brotli, "--quality=11", "--force", "--output=" + path + ".br.new", path],
                                   capture_output=True, text=True)
                if r.returncode != 0:
                    sys.exit(f"precompress-web: brotli failed on {path}: {r.stderr.strip()}")
                os.replace(path + ".br.new", path + ".br")
                made += 1
    if made:
        print(f"precompress-web: {made} compressed copies written")


if __name__ == "__main__":
    main()

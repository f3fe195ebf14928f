#!/usr/bin/env python3
"""Writes the page's service worker: web/sw.js with the list of the build's files and the
hash of each one's content, so that the worker caches each file by its content.
make-service-worker.py TEMPLATE WWW OUT FILE [FILE ...] (the files relative to WWW)."""
import hashlib
import json
import os
import sys

MARK = "/* the build's files and their hashes */ {}"


def main():
    if len(sys.argv) < 5:
        sys.exit("usage: make-service-worker.py TEMPLATE WWW OUT FILE [FILE ...]")
    template, www, out, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    if text.count(MARK) != 1:
        sys.exit(f"make-service-worker: {template} has no single place for the list of files")
    hashes = {}
    for name in files:
        digest = hashlib.sha256()
        try:
            with open(os.path.join(www, name), "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    digest.update(block)
        except OSError as e:
            sys.exit(f"make-service-worker: {name}: {e.strerror}")
        hashes[name] = digest.hexdigest()[:16]
    listing = "/* the build's files and their hashes */ " + json.dumps(hashes, indent=2, sort_keys=True)
    with open(out + ".new", "w", encoding="utf-8") as f:
        f.write(text.replace(MARK, listing))
    os.replace(out + ".new", out)


if __name__ == "__main__":
    main()

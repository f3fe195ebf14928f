#!/usr/bin/env python3
"""Writes the page's service worker: web/sw.js with the list of the build's files and the
hash of each one's content, so that the worker caches each file by its content.
make-service-worker.py TEMPLATE WWW OUT FILE [FILE ...] (the files relative to WWW).
When WWW holds packages.json, it and the packages it lists are cached too: the first
package when the worker installs, each of the others when the page first fetches it."""
import hashlib
import json
import os
import sys

MARK = "/* the build's files and their hashes */ {}"
LATER = "/* the files cached when first fetched */ []"


def main():
    if len(sys.argv) < 5:
        sys.exit("usage: make-service-worker.py TEMPLATE WWW OUT FILE [FILE ...]")
    template, www, out, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    if text.count(MARK) != 1 or text.count(LATER) != 1:
        sys.exit(f"make-service-worker: {template} has no single place for the lists of files")
    later = []
    listing_file = os.path.join(www, "packages.json")
    if os.path.isfile(listing_file):
        with open(listing_file, encoding="utf-8") as f:
            packages = json.load(f)
        files = files + ["packages.json"]
        for name, package in sorted(packages["packages"].items()):
            files.append(package["file"])
            if name != packages["first"]:
                later.append(package["file"])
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
        f.write(text.replace(MARK, listing).replace(LATER, "/* the files cached when first fetched */ " +
                                                    json.dumps(later, indent=2)))
    os.replace(out + ".new", out)


if __name__ == "__main__":
    main()

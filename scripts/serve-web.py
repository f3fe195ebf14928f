#!/usr/bin/env python3
"""Serves the browser build (build-web/www and nothing else) with Python's own server.

./run --web [--port N] [--bind ADDRESS] [--lan]: the page is at the printed addresses.
It binds the loopback only unless told otherwise: --lan binds every interface, so that a
phone on the same network can open it (README, "On a phone in the same network").
"""
import argparse
import functools
import gzip
import hashlib
import http.server
import io
import os
import socket
import sys
import threading
import urllib.parse


# An idle or slow connection is dropped after this many seconds, so that a crowd of them
# cannot hold a thread each for ever.
TIMEOUT_SECONDS = 20


def etag_matches(header, etag):
    """True when If-None-Match names this entity tag (or *): the browser's copy is current."""
    if not header:
        return False
    tags = [t.strip() for t in header.split(",")]
    return "*" in tags or etag in tags or ("W/" + etag) in tags


def accepts(header, coding):
    """True when Accept-Encoding names this coding (or *) without refusing it by q=0."""
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in (coding, "*"):
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        return q > 0
    return False


def accepts_gzip(header):
    return accepts(header, "gzip")


# What the build leaves compressed beside each file (scripts/precompress-web.py), in the
# order of preference: Brotli is the smaller.
PRECOMPRESSED = (("br", ".br"), ("gzip", ".gz"))
# The files sent compressed, from a copy of the build's or (where it has none) compressed
# here once per build.
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".ico")


class Handler(http.server.SimpleHTTPRequestHandler):
    timeout = TIMEOUT_SECONDS
    # Says what it is, not which Python runs it.
    server_version = "corvane-web"
    sys_version = ""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".json": "application/json",
                      ".webmanifest": "application/manifest+json"}

    etag = None

    def end_headers(self):
        # A rebuilt game must not meet a stale module from the browser's cache: it asks
        # again each time, and gets 304 while its copy is current.
        self.send_header("Cache-Control", "no-cache")
        if self.etag and not self._headers_buffer_has(b"ETag:"):
            self.send_header("ETag", self.etag)
        # What is sent depends on what the browser accepts: caches between must know.
        if os.path.splitext(self.path.split("?", 1)[0])[1] in COMPRESSIBLE or self.path.split("?", 1)[0].endswith("/"):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def _headers_buffer_has(self, name):
        return any(line.startswith(name) for line in getattr(self, "_headers_buffer", []))

    def list_directory(self, path):
        self.send_error(404, "no listing")
        return None

    # The page's files go out compressed to a browser that takes it: the build's Brotli or
    # gzip copy where there is one, otherwise gzip made here once per build and kept in
    # memory (the game's data comes to about a third of its size).
    compressed = {}
    compressed_lock = threading.Lock()
    # Each file's entity tag, from its content (one per file, renewed when it changes): a
    # browser that asks again with it gets 304 and no body while the file is the same.
    tags = {}

    def entity_tag(self, path, stamp):
        with Handler.compressed_lock:
            kept = Handler.tags.get(path)
            if kept is None or kept[0] != stamp:
                digest = hashlib.sha256()
                with open(path, "rb") as f:
                    for block in iter(lambda: f.read(1 << 20), b""):
                        digest.update(block)
                kept = (stamp, '"' + digest.hexdigest()[:32] + '"')
                Handler.tags[path] = kept
            return kept[1]

    def not_modified(self, etag):
        """Answers 304 when the browser already holds this version; True when it did."""
        if not etag_matches(self.headers.get("If-None-Match"), etag):
            return False
        self.send_response(304)
        self.send_header("ETag", etag)
        self.end_headers()
        return True

    def send_head(self):
        # A NUL (%00) in the path is no file name any system has: a plain 400, not a
        # request that dies without an answer.
        if "\0" in urllib.parse.unquote(self.path):
            self.send_error(400, "bad path")
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")  # what the folder's address serves
        if not os.path.isfile(path):
            return super().send_head()
        stamp = (os.path.getmtime(path), os.path.getsize(path))
        compressible = os.path.splitext(path)[1] in COMPRESSIBLE
        offered = self.headers.get("Accept-Encoding")
        # A copy the build made, when the browser takes its coding and it is not older
        # than the file (a file rebuilt since has no current copy: compressed here).
        copy = None
        for coding, suffix in PRECOMPRESSED if compressible else ():
            candidate = path + suffix
            if (accepts(offered, coding) and os.path.isfile(candidate)
                    and os.path.getmtime(candidate) >= stamp[0]):
                copy = (coding, candidate)
                break
        gzipped = copy is None and compressible and accepts_gzip(offered)
        # The compressed form is another entity than the file itself: its own tag.
        etag = self.entity_tag(path, stamp)
        if copy:
            etag = etag[:-1] + "-" + copy[0] + '"'
        elif gzipped:
            etag = etag[:-1] + '-gzip"'
        self.etag = etag
        if self.not_modified(etag):
            return None
        if copy:
            with open(copy[1], "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", copy[0])
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return io.BytesIO(body)
        if gzipped:
            with Handler.compressed_lock:
                # One compressed copy per file: a rebuild replaces it.
                kept = Handler.compressed.get(path)
                if kept is None or kept[0] != stamp:
                    with open(path, "rb") as f:
                        kept = (stamp, gzip.compress(f.read(), compresslevel=6))
                    Handler.compressed[path] = kept
                body = kept[1]
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()


def lan_address():
    # The address this machine would use to reach the network (no packet is sent).
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))
            return s.getsockname()[0]
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(prog="./run --web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default=None, help="address to bind (default: the loopback, 127.0.0.1)")
    parser.add_argument("--lan", action="store_true", help="bind every interface, for a phone in the same network")
    parser.add_argument("--timeout", type=float, default=TIMEOUT_SECONDS, help=argparse.SUPPRESS)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", "build-web", "www"))
    args = parser.parse_args()
    if args.bind is None:
        args.bind = "0.0.0.0" if args.lan else "127.0.0.1"
    root = os.path.realpath(args.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"corvane: no browser build in {root}: ./run --web builds it")
    Handler.timeout = args.timeout
    handler = functools.partial(Handler, directory=root)
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        sys.exit(f"corvane: cannot serve on {args.bind}:{args.port}: {e.strerror} (try --port)")
    port = server.server_address[1]
    print(f"corvane: serving {root}", flush=True)
    print(f"corvane: open http://localhost:{port}/ here", flush=True)
    lan = lan_address()
    if args.bind == "0.0.0.0" and lan:
        print(f"corvane: or http://{lan}:{port}/ on a phone in the same network (see README)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

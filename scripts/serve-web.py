#!/usr/bin/env python3
"""Serves the browser build (build-web/www and nothing else) with Python's own server.

./run --web [--port N] [--bind ADDRESS]: the page is at the printed addresses; the
default binds every interface so that a phone on the same network can open it.
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import socket
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt game must not meet a stale module from the browser's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404, "no listing")
        return None

    # The game's three big files go out gzip-compressed to a browser that takes it
    # (about a third of their size), compressed once per build and kept in memory.
    compressed = {}
    compressed_lock = threading.Lock()

    def send_head(self):
        path = self.translate_path(self.path)
        if (os.path.splitext(path)[1] in (".data", ".wasm", ".js") and os.path.isfile(path)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            stamp = (path, os.path.getmtime(path), os.path.getsize(path))
            with Handler.compressed_lock:
                body = Handler.compressed.get(stamp)
                if body is None:
                    with open(path, "rb") as f:
                        body = gzip.compress(f.read(), compresslevel=6)
                    Handler.compressed[stamp] = body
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
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", "build-web", "www"))
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"corvane: no browser build in {root}: ./run --web builds it")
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

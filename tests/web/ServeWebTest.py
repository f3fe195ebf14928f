#!/usr/bin/env python3
"""The page server (scripts/serve-web.py) on the loopback: it binds only there unless told
otherwise, drops idle connections, keeps one compressed copy of each file, answers a NUL
in the path, honours gzip;q=0, says Vary: Accept-Encoding and does not name its Python, and
answers a browser whose copy is current with 304 and no body (by entity tag), and sends the
build's Brotli or gzip copy of a file by what the browser accepts (never a stale one)."""
import gzip
import http.client
import importlib.util
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "serve-web.py")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what, flush=True)


def start(www, *extra):
    p = subprocess.Popen([sys.executable, SCRIPT, "--root", www, "--port", "0", *extra],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = []
    while True:
        line = p.stdout.readline()
        if not line:
            raise SystemExit("the server ended: " + "".join(lines))
        lines.append(line)
        m = re.search(r"http://localhost:(\d+)/", line)
        if m:
            return p, int(m.group(1)), lines


def get(port, path, headers=None):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    c.request("GET", path, headers=headers or {})
    r = c.getresponse()
    body = r.read()
    c.close()
    return r, body


with tempfile.TemporaryDirectory() as www:
    with open(os.path.join(www, "index.html"), "w") as f:
        f.write("<html>corvane</html>")
    js = os.path.join(www, "index.js")
    with open(js, "w") as f:
        f.write("var game = 1;\n" * 2000)

    server, port, out = start(www, "--timeout", "1")
    try:
        # The loopback only: another address of this machine gets no answer.
        check(not any("phone" in l for l in out), "the default offers the page to the network: " + "".join(out))
        lan = None
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect(("192.0.2.1", 9))
                lan = s.getsockname()[0]
        except OSError:
            pass
        if lan and not lan.startswith("127."):
            try:
                socket.create_connection((lan, port), timeout=2).close()
                check(False, f"the server answers on {lan}, not only the loopback")
            except OSError:
                pass
        else:
            print("no address but the loopback here: the interface check is skipped")

        r, body = get(port, "/index.js", {"Accept-Encoding": "gzip"})
        check(r.getheader("Content-Encoding") == "gzip", "index.js was not sent compressed to a browser that takes gzip")
        check("Accept-Encoding" in (r.getheader("Vary") or ""), "no Vary: Accept-Encoding on a compressed file")
        check("python" not in (r.getheader("Server") or "").lower(), "the Server header names Python: " + str(r.getheader("Server")))
        for refusal in ("gzip;q=0", "gzip; q=0.0, identity", "identity"):
            r, body = get(port, "/index.js", {"Accept-Encoding": refusal})
            check(r.getheader("Content-Encoding") is None, f"Accept-Encoding: {refusal} still got gzip")
            check(body.startswith(b"var game"), f"Accept-Encoding: {refusal} did not get the file itself")
        # Entity tags: the browser's current copy gets 304 and no body, the compressed and the
        # plain file have tags of their own, and a changed file gets 200 again.
        cases = [("/index.js", {"Accept-Encoding": "gzip"}), ("/index.js", {}), ("/", {}), ("/index.html", {})]
        tags = {}
        for path, headers in cases:
            r, body = get(port, path, headers)
            tag = r.getheader("ETag")
            check(r.status == 200 and tag, f"{path} {headers}: no entity tag ({r.status})")
            tags[(path, tuple(headers.items()))] = tag
            r, body = get(port, path, {**headers, "If-None-Match": tag or '"none"'})
            check(r.status == 304 and body == b"", f"{path} {headers}: the current copy got {r.status}, not 304")
            r, body = get(port, path, {**headers, "If-None-Match": '"some-other-build"'})
            check(r.status == 200 and body, f"{path} {headers}: another build's copy got {r.status}, not 200")
        check(tags[("/index.js", (("Accept-Encoding", "gzip"),))] != tags[("/index.js", ())],
              "the compressed and the plain index.js share one entity tag")
        check(tags[("/", ())] == tags[("/index.html", ())], "the page and index.html have different tags")
        old = tags[("/index.js", ())]
        with open(js, "a") as f:
            f.write("var rebuilt = 1;\n")
        os.utime(js, (time.time() + 5, time.time() + 5))
        r, body = get(port, "/index.js", {"If-None-Match": old})
        check(r.status == 200 and r.getheader("ETag") != old, f"a changed index.js got {r.status} with the old tag")
        # The build's own compressed copies: Brotli first, then gzip, by Accept-Encoding;
        # a copy older than its file is not sent.
        data = os.path.join(www, "game.data")
        with open(data, "wb") as f:
            f.write(b"\x01\x02game" * 500)
        with open(data + ".br", "wb") as f:
            f.write(b"the brotli copy")
        with open(data + ".gz", "wb") as f:
            f.write(gzip.compress(b"the gzip copy"))
        for offered, coding, body_is in [("br, gzip", "br", b"the brotli copy"),
                                         ("gzip, deflate, br", "br", b"the brotli copy"),
                                         ("gzip", "gzip", gzip.compress(b"the gzip copy")),
                                         ("br;q=0, gzip", "gzip", gzip.compress(b"the gzip copy")),
                                         ("identity", None, b"\x01\x02game" * 500)]:
            r, body = get(port, "/game.data", {"Accept-Encoding": offered})
            check(r.getheader("Content-Encoding") == coding and body == body_is,
                  f"Accept-Encoding: {offered} got {r.getheader('Content-Encoding')} ({body[:20]!r})")
            r2, body2 = get(port, "/game.data", {"Accept-Encoding": offered, "If-None-Match": r.getheader("ETag") or ""})
            check(r2.status == 304, f"Accept-Encoding: {offered}: the current copy got {r2.status}, not 304")
        os.utime(data, (time.time() + 10, time.time() + 10))
        r, body = get(port, "/game.data", {"Accept-Encoding": "br, gzip"})
        check(body != b"the brotli copy" and gzip.decompress(body) == b"\x01\x02game" * 500,
              "a Brotli copy older than its file was sent")

        r, _ = get(port, "/index%00.js")
        check(r.status == 400, f"a NUL in the path got {r.status}, not 400")
        r, body = get(port, "/index.html")
        check(r.status == 200 and b"corvane" in body, "the page itself is not served after a bad request")

        # An idle connection is closed by the server, not held for ever.
        idle = socket.create_connection(("127.0.0.1", port), timeout=10)
        started = time.monotonic()
        try:
            closed = idle.recv(1) == b""
        except OSError:
            closed = True
        check(closed and time.monotonic() - started < 8, "an idle connection was not dropped")
        idle.close()
    finally:
        server.terminate()
        server.wait()

    # One compressed copy per file, however often it is rebuilt (in this process, to count).
    spec = importlib.util.spec_from_file_location("serve_web", SCRIPT)
    serve = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(serve)
    import functools
    import http.server
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(serve.Handler, directory=www))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    try:
        for build in range(5):
            with open(js, "w") as f:
                f.write(f"var build = {build};\n" * (3000 + build))
            os.utime(js, (time.time() + build, time.time() + build))
            r, _ = get(httpd.server_address[1], "/index.js", {"Accept-Encoding": "gzip"})
            check(r.status == 200, "index.js not served after a rebuild")
        check(len(serve.Handler.compressed) == 1, f"{len(serve.Handler.compressed)} compressed copies kept for one file")
    finally:
        httpd.shutdown()

    # --lan binds every interface, and says where a phone finds the page.
    server, port, out = start(www, "--lan")
    try:
        time.sleep(0.5)
        if lan and not lan.startswith("127."):
            socket.create_connection((lan, port), timeout=2).close()
    except OSError:
        check(False, f"--lan does not answer on {lan}")
    finally:
        server.terminate()
        server.wait()

if failures:
    sys.exit(1)
print("the page server holds on the loopback")

#!/usr/bin/env python3
"""A small front for the browser build on this machine: it serves the page's files from one folder
and hands every other request (the game's scripts, /healthz, /img/...) to our game server, so the
page and the scripts share one origin as they do when our server serves the page itself.

    tools/web_front.py --root build/web [--listen 127.0.0.1:0] [--port-file FILE] [--backend URL]

Port 0 takes a free port, written to the port file once the front listens. Without --backend,
what is not a file of the folder is 404. Only for trying and testing the build locally: it has no
TLS, no compression and no limits.
"""
import argparse
import http.client
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
}
# Headers that belong to one connection, never passed on.
HOP = {"connection", "keep-alive", "proxy-authenticate", "proxy-authorization", "te", "trailers",
       "transfer-encoding", "upgrade", "host"}


def make_handler(root, backend, quiet):
    root = os.path.realpath(root)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("front: %s %s\n" % (self.address_string(), fmt % args))

        def file_for(self):
            """The file of the folder this GET names, or None (nothing outside the folder)."""
            path = urllib.parse.urlsplit(self.path).path
            path = urllib.parse.unquote(path)
            if path.endswith("/"):
                path += "index.html"
            parts = [p for p in path.split("/") if p]
            if any(p in (".", "..") or "\\" in p or "\0" in p for p in parts):
                return None
            full = os.path.realpath(os.path.join(root, *parts)) if parts else None
            if not full or not full.startswith(root + os.sep) or not os.path.isfile(full):
                return None
            return full

        def send_file(self, full, head):
            ext = os.path.splitext(full)[1]
            with open(full, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            # A rebuilt page is picked up at once; the service worker keeps the offline copy.
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if not head:
                self.wfile.write(body)

        def forward(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else None
            if not backend:
                self.send_error(404)
                return
            conn = http.client.HTTPConnection(backend.hostname, backend.port or 80, timeout=30)
            headers = {k: v for k, v in self.headers.items() if k.lower() not in HOP}
            try:
                conn.request(self.command, self.path, body=body, headers=headers)
                answer = conn.getresponse()
                data = answer.read()
            except OSError as e:
                self.send_error(502, "game server: %s" % e)
                return
            finally:
                conn.close()
            self.send_response(answer.status, answer.reason)
            for k, v in answer.getheaders():
                if k.lower() not in HOP and k.lower() != "content-length":
                    self.send_header(k, v)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)

        def do_GET(self):
            full = self.file_for()
            if full:
                self.send_file(full, head=False)
            else:
                self.forward()

        def do_HEAD(self):
            full = self.file_for()
            if full:
                self.send_file(full, head=True)
            else:
                self.forward()

        def do_POST(self):
            self.forward()

        do_PUT = do_DELETE = do_OPTIONS = do_PATCH = do_POST

    return Handler


def main():
    ap = argparse.ArgumentParser(description="serves the browser build and forwards the rest to our server")
    ap.add_argument("--root", required=True, help="the folder of the page (build/web)")
    ap.add_argument("--listen", default="127.0.0.1:0", help="HOST:PORT (port 0: any free port)")
    ap.add_argument("--port-file", help="file that receives the port once the front listens")
    ap.add_argument("--backend", help="our game server, http://HOST:PORT/")
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.root, "index.html")):
        sys.exit("web_front: no index.html in %s (make web builds it)" % a.root)
    host, _, port = a.listen.rpartition(":")
    backend = urllib.parse.urlsplit(a.backend) if a.backend else None
    server = http.server.ThreadingHTTPServer((host or "127.0.0.1", int(port)),
                                             make_handler(a.root, backend, a.quiet))
    server.daemon_threads = True
    if a.port_file:
        tmp = a.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % server.server_address[1])
        os.replace(tmp, a.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1: python3 serve_web.py FOLDER PORT.

Python's own file server, which answers "not modified" to a browser that
has the file already, and which sends a file's gzip copy (FILE.gz beside
it, as `make web` writes them, no older than the file) to a browser that
takes gzip.
"""
import email.utils
import http.server
import os
import sys
from functools import partial

http.server.SimpleHTTPRequestHandler.extensions_map.update(
    {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript"})


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if (not takes_gzip or not os.path.isfile(path) or not os.path.isfile(packed)
                or os.stat(packed).st_mtime < os.stat(path).st_mtime):  # a copy of an older file
            return super().send_head()
        stat = os.stat(packed)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), partial(Handler, directory=folder))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass  # Ctrl+C: the normal way to stop it


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Serves the page's folder over HTTPS on every address of this computer, so
that a phone or tablet on the same network can install it for offline use.

usage: serve_https.py FOLDER CERTIFICATE KEY [PORT]

PORT is 8443 by default; 0 takes a free one. The first line printed names
the port; Ctrl+C stops the server. The README's "Over HTTPS at home" makes
the certificate and the key.
"""
import functools
import http.server
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # The page's own kinds of file, whatever this machine's MIME table holds:
    # the service worker must come as JavaScript, the program as WebAssembly.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
    }


def main(argv):
    if len(argv) not in (4, 5) or (len(argv) == 5 and not argv[4].isdigit()):
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    folder, certificate, key = argv[1:4]
    port = int(argv[4]) if len(argv) == 5 else 8443
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    try:
        tls.load_cert_chain(certificate, key)
    except (OSError, ssl.SSLError) as error:
        sys.stderr.write(f"serve_https: cannot use {certificate} and {key}: {error}\n")
        return 1
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("", port), handler) as server:
        server.socket = tls.wrap_socket(server.socket, server_side=True)
        print(f"Serving {folder} at https://THIS-COMPUTER:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            print("The server has stopped.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

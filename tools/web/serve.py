#!/usr/bin/env python3
"""Serves the browser build's page folder over HTTP.

The game's life timer runs on a thread of its own, which in a browser needs shared memory,
and browsers give it only to pages served cross-origin isolated: every answer carries the
two headers that ask for it. Any static host can serve the page if it sends them too.

Usage: serve.py --root DIR [--listen ADDR] [--port N]   (prints nothing but errors)
"""
import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: one line per file is noise here
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the page folder (build/web/page)")
    parser.add_argument("--listen", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=8080, help="port (0: any free one, printed)")
    args = parser.parse_args()
    handler = functools.partial(PageHandler, directory=args.root)
    try:
        server = http.server.ThreadingHTTPServer((args.listen, args.port), handler)
    except OSError as e:
        print(f"serve: cannot listen on {args.listen}:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    if args.port == 0:
        print(f"{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

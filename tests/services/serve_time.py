#!/usr/bin/env python3
"""Runs a command beside a loopback server that tells the game's erasure screens the server's time.

    serve_time.py "2024-12-03 10:15:30" -- COMMAND ARGS...

The server answers the time text (as given, so a flow can also send one that does not parse) on every
GET; the command runs with CORRIDORS_SERVER_TIME_HOST naming the server, and its exit code is ours.
"""

import os
import subprocess
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    answer = sys.argv[1].encode()

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(answer)))
            self.end_headers()
            self.wfile.write(answer)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ, CORRIDORS_SERVER_TIME_HOST="http://127.0.0.1:%d" % server.server_address[1])
    try:
        code = subprocess.call(sys.argv[3:], env=env)
    finally:
        server.shutdown()
    sys.exit(code)


if __name__ == "__main__":
    main()

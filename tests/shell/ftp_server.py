"""A throw-away FTP server for the tutorial download tests.

Usage: ftp_server.py ROOT USER PASSWORD BYTES_PER_SECOND
Serves ROOT read-only to one account on 127.0.0.1, on a free port that it prints as the
first line of its output; BYTES_PER_SECOND above 0 slows downloads to that rate. Transfers
are logged on standard error ("RETR … bytes=N"). The test that started it kills it.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password, rate = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    logging.basicConfig(level=logging.INFO, stream=sys.stderr)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0
    if rate > 0:
        throttled = ThrottledDTPHandler
        throttled.write_limit = rate
        handler.dtp_handler = throttled
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

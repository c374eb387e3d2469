#!/usr/bin/python3
"""FTP server for the tests and benchmarks: pyftpdlib on a free loopback port, user "user"
with password "pass" and the home folder given. Prints "PORT <n>" once it listens.

Faults for the tests: --drop-data-after N closes a data connection after N received bytes,
--drop-control-after N closes the whole session then; --data-chunk B receives data B bytes at a
time, so that a drop comes after a known part; --close-data-unread NAME closes the data
connection of a STOR whose path holds NAME before reading a byte (both answered with
--drop-data-reply); --refuse-mkd answers MKD with 550;
--slow S delays every reply by S seconds; --mute-on CMD stops answering from that command on;
--read-limit B receives at most B bytes a second; --no-epsv refuses EPSV;
--masquerade ADDR names ADDR in PASV replies; --refuse-list-options answers "LIST -a" with 501;
--login-delay S waits S seconds before refusing a log-in; --refuse-rename answers RNFR with
502; --refuse-rename-over answers RNTO onto an existing file with 553; --backslash-separator
takes "\\" in paths for a separator, as servers on Windows do; --refuse-size answers SIZE with
550; --hide-dot-files leaves names starting with "." out of listings, as many servers do;
--list-line LINE (repeatable) adds LINE to every listing of a folder ("<NUL>" in it stands for
a NUL byte); --empty-file-list lists a single file as nothing, as some servers do; --intruder
FILE has a stranger from 127.0.0.2 reach every active-mode data port (PORT, EPRT) before the
server: it offers a false listing line ("false.txt") and writes "connected" and then what it
receives to FILE.
Hostile servers: --endless-greeting S greets with "220-" lines without end, S seconds apart (0:
as fast as they go); --listing-lines N adds N made-up file lines to every listing of a folder
(-1: without end); --endless-file NAME sends a file of that name without end (RETR); --mute-after-transfer answers
nothing more once a listing or a download has started.
Its FEAT reply leaves MLST out, so that listings come by LIST and the options above shape them.
A server of a Windows-1251 system: --encoding cp1251 takes and gives names in that code page and
leaves UTF8 out of its FEAT reply.
--record FILE runs a recording stand-in for an FTP proxy instead: every command line goes to
FILE and gets a positive reply (332 to the password "needacct"); --greeting TEXT replaces its
first line; --reply "CMD TEXT" (repeatable) answers command CMD with TEXT."""
import argparse
import asynchat
import itertools
import os
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--home")
    p.add_argument("--encoding", default="utf8")
    p.add_argument("--drop-data-after", type=int, default=-1)
    p.add_argument("--drop-control-after", type=int, default=-1)
    p.add_argument("--drop-data-reply", default="426 Connection closed; transfer aborted.")
    p.add_argument("--data-chunk", type=int, default=0)
    p.add_argument("--close-data-unread", default="")
    p.add_argument("--refuse-mkd", action="store_true")
    p.add_argument("--refuse-rename", action="store_true")
    p.add_argument("--refuse-rename-over", action="store_true")
    p.add_argument("--read-limit", type=int, default=0)
    p.add_argument("--slow", type=float, default=0)
    p.add_argument("--mute-on", default="")
    p.add_argument("--no-epsv", action="store_true")
    p.add_argument("--masquerade", default="")
    p.add_argument("--record", default="")
    p.add_argument("--greeting", default="220 Proxy ready")
    p.add_argument("--reply", action="append", default=[])
    p.add_argument("--refuse-list-options", action="store_true")
    p.add_argument("--login-delay", type=float, default=0)
    p.add_argument("--backslash-separator", action="store_true")
    p.add_argument("--refuse-size", action="store_true")
    p.add_argument("--hide-dot-files", action="store_true")
    p.add_argument("--list-line", action="append", default=[])
    p.add_argument("--empty-file-list", action="store_true")
    p.add_argument("--endless-greeting", type=float, default=-1)
    p.add_argument("--mute-after-transfer", action="store_true")
    p.add_argument("--listing-lines", type=int, default=0)
    p.add_argument("--endless-file", default="")
    p.add_argument("--intruder", default="")
    return p.parse_args()


def run_recorder(path, greeting, scripted):
    """Answers like a proxy that lets everybody in, writing down each line."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    replies = {b"USER": b"331 Password required", b"PASS": b"230 Logged in",
               b"SITE": b"220 Connected", b"OPEN": b"220 Connected",
               b"ACCT": b"230 Account accepted", b"PWD": b'257 "/" is current',
               b"QUIT": b"221 Bye"}
    for line in scripted:
        word, text = line.split(" ", 1)
        replies[word.upper().encode("latin-1")] = text.encode("utf-8")
    while True:
        conn, _ = listener.accept()
        conn.sendall(greeting.encode("latin-1") + b"\r\n")
        with conn, open(path, "ab") as log:
            rest = b""
            while True:
                data = conn.recv(4096)
                if not data:
                    break
                rest += data
                while b"\r\n" in rest:
                    line, rest = rest.split(b"\r\n", 1)
                    log.write(line + b"\n")
                    log.flush()
                    word = line.split(b" ")[0].upper()
                    reply = replies.get(word, b"200 OK")
                    if line == b"PASS needacct":
                        reply = b"332 Need account for login"
                    conn.sendall(reply + b"\r\n")
                    if word == b"QUIT":
                        break


def intrude(path, host, port):
    """Connects from 127.0.0.2 to the client's data port, ahead of the server's own connection,
    and talks on it in a thread of its own."""
    try:
        stranger = socket.create_connection((host, port), timeout=5,
                                            source_address=("127.0.0.2", 0))
    except OSError as e:
        print("intruder could not connect: %s" % e, file=sys.stderr, flush=True)
        return
    with open(path, "ab") as log:
        log.write(b"connected\n")

    def talk():
        with stranger, open(path, "ab") as log:
            try:
                stranger.sendall(b"-rw-r--r-- 1 owner group 9 Jan 01 2020 false.txt\r\n")
                stranger.shutdown(socket.SHUT_WR)
                while True:
                    data = stranger.recv(65536)
                    if not data:
                        break
                    log.write(data)
            except OSError:
                pass

    threading.Thread(target=talk, daemon=True).start()


def main():
    args = parse_args()
    if args.record:
        run_recorder(args.record, args.greeting, args.reply)
        return

    class FaultyDTP(ThrottledDTPHandler):
        read_limit = args.read_limit
        if args.data_chunk:
            ac_in_buffer_size = args.data_chunk

        def enable_receiving(self, type, cmd):
            super().enable_receiving(type, cmd)
            name = getattr(self.file_obj, "name", "")
            if args.close_data_unread and args.close_data_unread in name:
                self._resp = (args.drop_data_reply, None)
                self.close()

        def handle_read(self):
            super().handle_read()
            limit = max(args.drop_data_after, args.drop_control_after)
            if 0 <= limit <= self.tot_bytes_received:
                if args.drop_control_after >= 0:
                    self.cmd_channel.close()
                else:
                    self._resp = (args.drop_data_reply, None)
                    self.close()

        handle_read_event = handle_read

    class FaultyFS(AbstractedFS):
        extra_lines = []
        made_up_lines = 0
        listed_empty = False

        def ftpnorm(self, ftppath):
            if args.backslash_separator:
                ftppath = ftppath.replace("\\", "/")
            return super().ftpnorm(ftppath)

        def format_list(self, basedir, listing, ignore_err=True):
            if self.listed_empty:
                return
            if args.hide_dot_files:
                listing = [name for name in listing if not name.startswith(".")]
            for line in super().format_list(basedir, listing, ignore_err):
                yield line.decode("utf8", "surrogateescape").encode(args.encoding, "replace")
            for line in self.extra_lines:
                yield (line.replace("<NUL>", "\0") + "\r\n").encode("utf-8")
            count = 0
            while count != self.made_up_lines:
                yield (b"-rw-r--r--   1 owner    group        %8d Jan 05 12:30 page-%d.html\r\n"
                       % (count % 7000, count))
                count += 1

        def open(self, filename, mode):
            if args.endless_file and os.path.basename(filename) == args.endless_file:
                return EndlessFile(filename)
            return super().open(filename, mode)

    class EndlessFile:
        line = b"<p>A page that never ends.</p>\r\n" * 2048

        def __init__(self, name):
            self.name = name
            self.closed = False

        def read(self, size):
            return self.line[:size]

        def close(self):
            self.closed = True

    def endless_greeting(handler, number=0):
        if handler._closed or handler._closing:
            return
        if args.endless_greeting == 0:
            lines = (b"220-Greeting line %d of many.\r\n" % n for n in itertools.count())
            handler.push_with_producer(BufferedIteratorProducer(lines))
            return
        handler.push("220-Greeting line %d of many.\r\n" % number)
        handler.ioloop.call_later(args.endless_greeting, endless_greeting, handler, number + 1)

    class Handler(FTPHandler):
        dtp_handler = FaultyDTP
        abstracted_fs = FaultyFS
        muted = False

        def handle(self):
            if args.endless_greeting < 0:
                return super().handle()
            self.on_connect()
            endless_greeting(self)

        def decode(self, data):
            return data.decode(args.encoding, self.unicode_errors)

        def push(self, s):
            asynchat.async_chat.push(self, s.encode(args.encoding, "replace"))

        def respond(self, resp, logfun=None):
            if self.muted:
                return
            if args.slow:
                time.sleep(args.slow)
            super().respond(resp)

        def ftp_MKD(self, path):
            if args.refuse_mkd:
                self.respond("550 Refused.")
                return None
            return super().ftp_MKD(path)

        def ftp_RNFR(self, path):
            if args.refuse_rename:
                self.respond("502 Command not implemented.")
                return None
            return super().ftp_RNFR(path)

        def ftp_RNTO(self, path):
            if args.refuse_rename_over and os.path.exists(path):
                self.respond("553 File exists.")
                return None
            return super().ftp_RNTO(path)

        def ftp_LIST(self, path):
            if args.refuse_list_options and self._last_arg.startswith("-"):
                self.respond("501 Unknown option.")
                return None
            self.fs.listed_empty = args.empty_file_list and self.fs.isfile(path)
            self.fs.extra_lines = args.list_line if self.fs.isdir(path) else []
            self.fs.made_up_lines = args.listing_lines if self.fs.isdir(path) else 0
            result = super().ftp_LIST(path)
            self.muted = self.muted or args.mute_after_transfer
            return result

        def ftp_RETR(self, file):
            result = super().ftp_RETR(file)
            self.muted = self.muted or args.mute_after_transfer
            return result

        def ftp_FEAT(self, line):
            hidden = [" MLST "]
            if args.encoding.replace("-", "").lower() != "utf8":
                hidden.append(" UTF8\r\n")
            push = self.push
            self.push = lambda s: push("".join(
                l for l in s.splitlines(True) if not any(l.startswith(h) for h in hidden)))
            try:
                return super().ftp_FEAT(line)
            finally:
                del self.push

        def ftp_SIZE(self, path):
            if args.refuse_size:
                self.respond("550 SIZE not allowed.")
                return None
            return super().ftp_SIZE(path)

        def pre_process_command(self, line, cmd, arg):
            self._last_arg = arg or ""
            if args.mute_on and cmd == args.mute_on:
                self.muted = True
            if self.muted:
                return
            super().pre_process_command(line, cmd, arg)

        def ftp_PORT(self, line):
            numbers = line.split(",")
            if args.intruder and len(numbers) == 6:
                intrude(args.intruder, ".".join(numbers[:4]),
                        int(numbers[4]) * 256 + int(numbers[5]))
            return super().ftp_PORT(line)

        def ftp_EPRT(self, line):
            fields = line.split(line[:1]) if line else []
            if args.intruder and len(fields) == 5:
                intrude(args.intruder, fields[2], int(fields[3]))
            return super().ftp_EPRT(line)

        def ftp_EPSV(self, line):
            if args.no_epsv:
                self.respond("500 EPSV not understood.")
                return
            super().ftp_EPSV(line)

    authorizer = DummyAuthorizer()
    authorizer.add_user("user", "pass", args.home, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = args.login_delay
    Handler.permit_foreign_addresses = False
    if args.masquerade:
        Handler.masquerade_address = args.masquerade
    Handler.banner = "220 Test server ready."
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(timeout=0.5, handle_exit=True)


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    main()

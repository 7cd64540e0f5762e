#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A session bus that misbehaves in one chosen way, for the start-up tests.

It speaks just enough of the bus protocol for a client to connect: the
authentication lines, Hello, NameHasOwner, Get and GetAddress of the
accessibility bus, and an empty answer to any other call. Each connection
follows the same script and stalls (goes silent for good) where told:

  --listen unix:PATH | tcp (a free port on 127.0.0.1) | stdio (for unixexec:)
  --auth ok | rejected | data | error | garbage | silent
  --agree yes | silent        the answer to NEGOTIATE_UNIX_FD
  --answers N                 answer N method calls, then stall (default: all)
  --partial                   when stalling on a call, send part of its reply
  --delay SECONDS             wait this long before every answer
  --a11y-off                  the accessibility bus is there, not enabled
  --a11y                      the accessibility bus is there and enabled, and
                              GetAddress names this bus itself
  --empty-address             GetAddress is answered with no string at all
  --reverse                   calls that come in one read are answered last
                              first

The address is printed on the first line of standard output (nothing with
stdio). SIGTERM ends it and removes its socket.
"""
import argparse
import os
import signal
import socket
import struct
import sys
import threading
import time

GUID = "0123456789abcdef0123456789abcdef"


def pad(data, boundary):
    return data + b"\0" * (-len(data) % boundary)


def field(code, signature, value):
    if signature in "so":
        raw = value.encode()
        body = struct.pack("<I", len(raw)) + raw + b"\0"
    elif signature == "g":
        raw = value.encode()
        body = bytes([len(raw)]) + raw + b"\0"
    else:  # u
        body = struct.pack("<I", value)
    return bytes([code, 1, ord(signature), 0]) + body


def message(kind, serial, fields, signature="", body=b""):
    if signature:
        fields = fields + [(8, "g", signature)]
    raw = b""
    for code, sig, value in fields:
        raw = pad(raw, 8) + field(code, sig, value)
    header = struct.pack("<cBBBIII", b"l", kind, 0, 1, len(body), serial, len(raw)) + raw
    return pad(header, 8) + body


def parse(buffer):
    """One whole message from buffer, or None: (flags, serial, member, rest)."""
    if len(buffer) < 16:
        return None
    endian = "<" if buffer[0:1] == b"l" else ">"
    kind, flags = buffer[1], buffer[2]
    body_length, serial, fields_length = struct.unpack(endian + "III", buffer[4:16])
    total = 16 + fields_length + (-fields_length % 8) + body_length
    if len(buffer) < total:
        return None
    member = ""
    position = 16
    end = 16 + fields_length
    while position < end:
        position += -position % 8
        code, sig = buffer[position], chr(buffer[position + 2])
        position += 4
        if sig in "so":
            (length,) = struct.unpack(endian + "I", buffer[position : position + 4])
            value = buffer[position + 4 : position + 4 + length].decode(errors="replace")
            position += 4 + length + 1
        elif sig == "g":
            length = buffer[position]
            value = ""
            position += 1 + length + 1
        else:
            value = None
            position += 4
        if code == 3:
            member = value
    return kind, flags, serial, member, buffer[total:]


class Script:
    def __init__(self, options, address):
        self.options = options
        self.address = address

    def reply_to(self, member, serial, own):
        fields = [(5, "u", serial), (6, "s", own), (7, "s", "org.freedesktop.DBus")]
        a11y = self.options.a11y
        if member == "Hello":
            raw = own.encode()
            return message(2, 1000 + serial, fields, "s", struct.pack("<I", len(raw)) + raw + b"\0")
        if member == "NameHasOwner":
            registered = a11y or self.options.a11y_off
            return message(2, 1000 + serial, fields, "b", struct.pack("<I", 1 if registered else 0))
        if member == "Get":
            return message(2, 1000 + serial, fields, "v", b"\x01b\0\0" + struct.pack("<I", 1 if a11y else 0))
        if member == "GetAddress":
            if self.options.empty_address:
                return message(2, 1000 + serial, fields)
            raw = self.address.encode()
            return message(2, 1000 + serial, fields, "s", struct.pack("<I", len(raw)) + raw + b"\0")
        return message(2, 1000 + serial, fields)

    def run(self, read, write):
        options = self.options
        answered = 0
        buffer = b""
        binary = False

        def answer(data):
            if options.delay:
                time.sleep(options.delay)
            write(data)

        def stall():
            while read(4096):
                pass

        while True:
            data = read(4096)
            if not data:
                return
            buffer += data
            if not binary:
                buffer = buffer.lstrip(b"\0")
                while b"\r\n" in buffer and not binary:
                    line, buffer = buffer.split(b"\r\n", 1)
                    if line.startswith(b"AUTH"):
                        replies = {
                            "ok": b"OK " + GUID.encode() + b"\r\n",
                            "rejected": b"REJECTED EXTERNAL\r\n",
                            "data": b"DATA\r\n",
                            "error": b"ERROR\r\n",
                            "garbage": b"\x01\x02 nothing you know\r\n",
                        }
                        if options.auth == "silent":
                            return stall()
                        answer(replies[options.auth])
                        if options.auth != "ok":
                            return stall()
                    elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                        if options.agree == "silent":
                            return stall()
                        answer(b"AGREE_UNIX_FD\r\n")
                    elif line.startswith(b"BEGIN"):
                        binary = True
                    else:
                        answer(b"ERROR\r\n")
                if not binary:
                    continue
            batch = []

            def answer_batch():
                # Calls that came together, answered together, in the order
                # they came or the other way round.
                for reply in reversed(batch) if options.reverse else batch:
                    answer(reply)

            while True:
                whole = parse(buffer)
                if whole is None:
                    break
                kind, flags, serial, member, buffer = whole
                if kind != 1 or flags & 1:
                    continue
                reply = self.reply_to(member, serial, ":1.%d" % os.getpid())
                if options.answers is not None and answered >= options.answers:
                    answer_batch()
                    if options.partial:
                        answer(reply[: len(reply) // 2])
                    return stall()
                answered += 1
                batch.append(reply)
            answer_batch()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listen", default="tcp")
    parser.add_argument("--auth", default="ok")
    parser.add_argument("--agree", default="yes")
    parser.add_argument("--answers", type=int)
    parser.add_argument("--partial", action="store_true")
    parser.add_argument("--delay", type=float, default=0)
    parser.add_argument("--a11y", action="store_true")
    parser.add_argument("--a11y-off", action="store_true")
    parser.add_argument("--empty-address", action="store_true")
    parser.add_argument("--reverse", action="store_true")
    parser.add_argument("--tag", help="ignored; names the process for the tests")
    options = parser.parse_args()

    if options.listen == "stdio":
        script = Script(options, "")

        def write(data):
            os.write(1, data)

        script.run(lambda n: os.read(0, n), write)
        return

    path = None
    if options.listen.startswith("unix:"):
        path = options.listen[5:]
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(path)
        address = "unix:path=" + path
    else:
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        server.bind(("127.0.0.1", 0))
        address = "tcp:host=127.0.0.1,port=%d" % server.getsockname()[1]
    server.listen(16)

    def end(*_):
        if path:
            os.unlink(path)
        os._exit(0)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)
    script = Script(options, address)
    print(address, flush=True)

    def serve(connection):
        try:
            script.run(connection.recv, connection.sendall)
        except OSError:
            pass
        connection.close()

    while True:
        connection, _ = server.accept()
        threading.Thread(target=serve, args=(connection,), daemon=True).start()


if __name__ == "__main__":
    main()

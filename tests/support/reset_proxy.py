#!/usr/bin/python3
"""A proxy of the FTP tests between a client and a loopback FTP server, for a network that resets
data connections: reset_proxy.py LISTEN_PORT SERVER_PORT RESET_AFTER.

It relays the control connection as it is, but names ports of its own in the server's passive
replies (227, 229), and relays the server's side of each data connection (listings and
downloads; nothing is read from the client there, so that its socket is free to reset): once RESET_AFTER bytes of the server's have
gone to the client, it resets the client's side (SO_LINGER 0) and reads the rest of the server's
data to its end, so that the server sees a whole transfer and says so (226)."""
import re
import socket
import struct
import sys
import threading

LISTEN_PORT, SERVER_PORT, RESET_AFTER = (int(a) for a in sys.argv[1:4])
HOST = "127.0.0.1"


def reset(sock):
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    sock.close()


def pump(source, target):
    """Bytes from source to target until either ends."""
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    for s in (source, target):
        try:
            s.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def relay_data(listener, server_port):
    client, _ = listener.accept()
    listener.close()
    server = socket.create_connection((HOST, server_port))
    sent = 0
    cut = False
    while True:
        data = server.recv(65536)
        if not data:
            break
        if cut:
            continue  # the rest is read and dropped
        room = RESET_AFTER - sent
        client.sendall(data[:room])
        sent += min(room, len(data))
        if sent >= RESET_AFTER:
            reset(client)
            cut = True
    server.close()
    if not cut:
        client.close()


def data_port(server_port):
    listener = socket.socket()
    listener.bind((HOST, 0))
    listener.listen(1)
    threading.Thread(target=relay_data, args=(listener, server_port), daemon=True).start()
    return listener.getsockname()[1]


def passive(line):
    m = re.match(rb"227 .*?(\d+),(\d+),(\d+),(\d+),(\d+),(\d+)", line)
    if m:
        port = data_port(int(m.group(5)) * 256 + int(m.group(6)))
        return b"227 Entering Passive Mode (127,0,0,1,%d,%d).\r\n" % (port // 256, port % 256)
    m = re.match(rb"229 .*\(\|\|\|(\d+)\|\)", line)
    if m:
        return b"229 Entering Extended Passive Mode (|||%d|)\r\n" % data_port(int(m.group(1)))
    return line


def relay_replies(server, client):
    reader = server.makefile("rb")
    try:
        for line in reader:
            client.sendall(passive(line))
    except OSError:
        pass
    client.close()


def session(client):
    server = socket.create_connection((HOST, SERVER_PORT))
    threading.Thread(target=relay_replies, args=(server, client), daemon=True).start()
    pump(client, server)


def main():
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((HOST, LISTEN_PORT))
    listener.listen(8)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=session, args=(client,), daemon=True).start()


main()

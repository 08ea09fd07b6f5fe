#!/usr/bin/env python3
"""Decodes NMEA epochs with Debian's gpsd, as an independent reference.

Reads epochs from standard input (the sentences of one epoch, then an empty
line; the last epoch only ends the one before it), feeds them to gpsd through
a pty of its own and prints what gpsd reports:
  T hhmmss lat lon altMSL altHAE speed_knots track magvar   (the last TPV of each time)
  S hdop pdop vdop used visible                             (the last SKY)
with "-" for a value gpsd did not give. Every wait is bounded; gpsd is ended
at the end whatever happens.
"""
import json
import os
import socket
import subprocess
import sys
import time
import tty

epochs = [e.strip().splitlines() for e in sys.stdin.read().split("\n\n") if e.strip()]
master, slave = os.openpty()
tty.setraw(master)
tty.setraw(slave)
path = os.ttyname(slave)
probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()
gpsd = subprocess.Popen(["gpsd", "-N", "-n", "-b", "-S", str(port), path],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    deadline = time.time() + 10
    while True:
        try:
            conn = socket.create_connection(("127.0.0.1", port), 0.5)
            break
        except OSError:
            if time.time() > deadline:
                sys.exit("gpsd did not start")
            time.sleep(0.05)
    conn.sendall(b'?WATCH={"enable":true,"json":true};\n')
    conn.settimeout(0.1)
    buffer = b""

    def reports(seconds):
        global buffer
        end = time.time() + seconds
        while time.time() < end:
            try:
                chunk = conn.recv(65536)
            except socket.timeout:
                continue
            if not chunk:
                return
            buffer += chunk
            while b"\n" in buffer:
                line, buffer = buffer.split(b"\n", 1)
                try:
                    yield json.loads(line)
                except ValueError:
                    pass

    def fmt(v, scale=1.0):
        return "-" if v is None else repr(round(v * scale, 9))

    tpvs, sky = {}, {}

    def take(seconds):
        global sky
        for r in reports(seconds):
            if r.get("class") == "TPV" and r.get("mode", 0) >= 2 and "time" in r:
                tpvs[r["time"][11:19].replace(":", "")] = r
            elif r.get("class") == "SKY" and "satellites" in r:
                sky = r

    # gpsd needs a few sentences to recognise the receiver: prime it with the
    # first epoch until it reports a fix.
    for _ in range(40):
        os.write(master, ("\r\n".join(epochs[0]) + "\r\n").encode())
        take(0.3)
        if tpvs:
            break
    else:
        sys.exit("gpsd reported no fix")
    for epoch in epochs:
        os.write(master, ("\r\n".join(epoch) + "\r\n").encode())
        take(0.6)
    take(1.0)
    for time_key in sorted(tpvs):
        t = tpvs[time_key]
        print(" ".join(["T", time_key, fmt(t.get("lat")), fmt(t.get("lon")), fmt(t.get("altMSL")),
                        fmt(t.get("altHAE")), fmt(t.get("speed"), 3600 / 1852), fmt(t.get("track")),
                        fmt(t.get("magvar"))]))
    sats = sky.get("satellites", [])
    print(" ".join(["S", fmt(sky.get("hdop")), fmt(sky.get("pdop")), fmt(sky.get("vdop")),
                    str(sum(1 for s in sats if s.get("used"))), str(len(sats))]))
finally:
    gpsd.kill()
    gpsd.wait()

#!/usr/bin/env python3
"""A GSM modem in PDU mode on one end of a pty pair, for the message layer's tests.

It answers AT commands with OK, the message command AT+CMGS=<n> with the "> "
prompt, and the PDU that follows (ended by Ctrl-Z) with "+CMGS: <mr>" and OK.
It decodes every PDU itself (a small decoder of its own, independent of the
program's encoder) and writes one transcript line per event, before it answers:

  CMD <command>
  PDU to=<type of number>:<digits> dcs=<coding> concat=<ref>/<parts>/<part> text=<text>
  ABORT                       (ESC instead of a PDU)
  BADLENGTH <announced> <real>

The number of a message chooses the answer: ending in 330 gives
"+CMS ERROR: 330", ending in 999 gives no answer at all (a time-out).

Usage: fake_modem.py <pty> <transcript file>
"""
import os
import sys

BASIC = ("@\u00a3$\u00a5\u00e8\u00e9\u00f9\u00ec\u00f2\u00c7\n\u00d8\u00f8\r\u00c5\u00e5"
         "\u0394_\u03a6\u0393\u039b\u03a9\u03a0\u03a8\u03a3\u0398\u039e\x1b\u00c6\u00e6\u00df\u00c9"
         " !\"#\u00a4%&'()*+,-./0123456789:;<=>?"
         "\u00a1ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c4\u00d6\u00d1\u00dc\u00a7"
         "\u00bfabcdefghijklmnopqrstuvwxyz\u00e4\u00f6\u00f1\u00fc\u00e0")
EXTENSION = {0x0A: "\f", 0x14: "^", 0x28: "{", 0x29: "}", 0x2F: "\\", 0x3C: "[", 0x3D: "~",
             0x3E: "]", 0x40: "|", 0x65: "\u20ac"}


def septets(data, count):
    bits = int.from_bytes(data, "little")
    return [(bits >> (7 * i)) & 0x7F for i in range(count)]


def gsm_text(values):
    out, escape = [], False
    for v in values:
        if escape:
            out.append(EXTENSION.get(v, "?"))
            escape = False
        elif v == 0x1B:
            escape = True
        else:
            out.append(BASIC[v])
    return "".join(out)


def decode_submit(pdu):
    """(type, digits, dcs, concat, text) of an SMS-SUBMIT with the service-centre part."""
    b = bytes.fromhex(pdu)
    i = 1 + b[0]                      # service-centre part
    first = b[i]
    i += 2                            # first octet, message reference
    ndigits, toa = b[i], b[i + 1]
    i += 2
    raw = b[i:i + (ndigits + 1) // 2]
    digits = "".join(f"{x & 0x0F:X}{x >> 4:X}" for x in raw)[:ndigits]
    i += len(raw)
    i += 1                            # protocol identifier
    dcs = b[i]
    i += 1
    vpf = (first >> 3) & 3
    i += {0: 0, 2: 1}.get(vpf, 7)
    udl = b[i]
    ud = b[i + 1:]
    concat, header_len = "-", 0
    if first & 0x40:
        header_len = ud[0] + 1
        j = 1
        while j < header_len:
            iei, length = ud[j], ud[j + 1]
            if iei == 0:
                concat = f"{ud[j + 2]}/{ud[j + 3]}/{ud[j + 4]}"
            j += 2 + length
    if dcs == 0x08:
        text = ud[header_len:udl].decode("utf-16-be")
    else:
        header_septets = (header_len * 8 + 6) // 7
        text = gsm_text(septets(ud, udl)[header_septets:])
    return f"{toa:02X}", digits, dcs, concat, text


def main():
    port, transcript = sys.argv[1], sys.argv[2]
    fd = os.open(port, os.O_RDWR | os.O_NOCTTY)
    log = open(transcript, "a", encoding="utf-8")
    buffer, pending_length, reference = b"", None, 0

    def note(line):
        log.write(line + "\n")
        log.flush()

    def answer(text):
        os.write(fd, text.encode("ascii"))

    while True:
        chunk = os.read(fd, 4096)
        if not chunk:
            continue
        buffer += chunk
        while True:
            if pending_length is None:
                end = buffer.find(b"\r")
                if end < 0:
                    break
                command = buffer[:end].strip(b"\n").decode("latin-1")
                buffer = buffer[end + 1:]
                if not command:
                    continue
                note(f"CMD {command}")
                if command.upper().startswith("AT+CMGS="):
                    pending_length = int(command[8:])
                    answer("\r\n> ")
                else:
                    answer("\r\nOK\r\n")
            else:
                ends = [p for p in (buffer.find(b"\x1a"), buffer.find(b"\x1b")) if p >= 0]
                if not ends:
                    break
                end = min(ends)
                body, mark = buffer[:end].decode("latin-1").strip(), buffer[end]
                buffer = buffer[end + 1:]
                announced, pending_length = pending_length, None
                if mark == 0x1B:
                    note("ABORT")
                    answer("\r\nOK\r\n")
                    continue
                if len(body) // 2 - 1 != announced:
                    note(f"BADLENGTH {announced} {len(body) // 2 - 1}")
                toa, digits, dcs, concat, text = decode_submit(body)
                note(f"PDU to={toa}:{digits} dcs={dcs} concat={concat} text={text}")
                if digits.endswith("999"):
                    continue
                if digits.endswith("330"):
                    answer("\r\n+CMS ERROR: 330\r\n")
                else:
                    reference += 1
                    answer(f"\r\n+CMGS: {reference}\r\n\r\nOK\r\n")


if __name__ == "__main__":
    main()

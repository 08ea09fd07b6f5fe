#!/usr/bin/env python3
"""Writes the first COUNT primes as 32-bit little-endian integers, no header.

An odd-only sieve of Eratosthenes in a bytearray: the slice assignments and
itertools.compress run in C, so ten million primes take a few seconds.
"""
import argparse
import array
import itertools
import math
import os
import sys


def upper_bound(count):
    # Rosser's bound p_n < n (ln n + ln ln n) holds for n >= 6.
    if count < 6:
        return 15
    n = float(count)
    return int(n * (math.log(n) + math.log(math.log(n)))) + 1


def first_primes(count):
    limit = upper_bound(count)
    # Index i stands for the odd number 2i + 1.
    size = limit // 2 + 1
    sieve = bytearray(b"\x01") * size
    sieve[0] = 0
    for i in range(1, (math.isqrt(limit) - 1) // 2 + 1):
        if sieve[i]:
            p = 2 * i + 1
            start = p * p // 2
            sieve[start::p] = bytes(len(range(start, size, p)))
    odd = itertools.compress(range(1, 2 * size, 2), sieve)
    primes = array.array("i", [2])
    primes.extend(itertools.islice(odd, count - 1))
    if len(primes) != count:
        sys.exit("sieve bound too small")
    if sys.byteorder != "little":
        primes.byteswap()
    return primes


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("count", type=int)
    parser.add_argument("out")
    args = parser.parse_args()
    if args.count < 1:
        sys.exit("count must be at least 1")
    data = first_primes(args.count).tobytes()
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()

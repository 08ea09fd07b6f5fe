import math
import sys

def main():
    write = sys.stdout.write
    for i in range(1, 341):
        x = i / 7
        even = i % 2 == 0
        p = 1
        for j in range(5):
            p = (p * i) % 10007
        write(f"{i:5d}{i * i:8d}{p:7d}{x:12.5f}{math.sqrt(i):13.8f} " + ("T" if even else "F"))
        if i % 3 == 0:
            write(" fizz")
        if i % 5 == 0:
            write(" buzz")
        write("\n")
main()

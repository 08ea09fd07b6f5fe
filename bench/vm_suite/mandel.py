import sys

def main():
    write = sys.stdout.write
    total = 0
    for row in range(120):
        for col in range(240):
            cr = -2.2 + col * 0.0125
            ci = -1.2 + row * 0.02
            x, y, n = 0.0, 0.0, 0
            while n < 200 and x * x + y * y <= 4:
                t = x * x - y * y + cr
                y = 2 * x * y + ci
                x = t
                n = n + 1
            total = total + n
            if row % 4 == 0 and col % 4 == 0:
                if n >= 200:
                    write("#")
                elif n > 20:
                    write("+")
                elif n > 6:
                    write(".")
                else:
                    write(" ")
        if row % 4 == 0:
            write("\n")
    print(total)
main()

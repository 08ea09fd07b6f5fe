from math import sin, cos, exp, sqrt, log, atan

STEPS = 200000

def g(kind, x):
    if kind == 1:
        return sin(x) * cos(x / 2)
    elif kind == 2:
        return exp(-x * x / 8)
    elif kind == 3:
        return sqrt(x + 1) * log(x + 2)
    return atan(x) / (1 + x * x)

def main():
    total = 0.0
    for k in range(1, 5):
        h = 3 / STEPS
        s = g(k, 0.0) + g(k, 3.0)
        for i in range(1, STEPS):
            x = i * h
            f = g(k, x)
            if i % 2 == 1:
                s = s + 4 * f
            else:
                s = s + 2 * f
        s = s * h / 3
        print(f"{k} {s:16.12f}")
        total = total + s
    print(f"{total:16.12f}")
main()

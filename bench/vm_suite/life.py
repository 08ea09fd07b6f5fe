def main():
    g = [[0] * 34 for _ in range(34)]
    h = [[0] * 34 for _ in range(34)]
    seed = 3
    for i in range(1, 33):
        for j in range(1, 33):
            seed = (seed * 8121 + 28411) % 134456
            if seed % 3 == 0:
                g[i][j] = 1
    for gen in range(1000):
        for i in range(1, 33):
            up, row, down, out = g[i - 1], g[i], g[i + 1], h[i]
            for j in range(1, 33):
                n = up[j - 1] + up[j] + up[j + 1] + row[j - 1] + row[j + 1] + down[j - 1] + down[j] + down[j + 1]
                if n == 3 or (n == 2 and row[j] == 1):
                    out[j] = 1
                else:
                    out[j] = 0
        g, h = h, g
    live, total = 0, 0
    for i in range(1, 33):
        for j in range(1, 33):
            if g[i][j] == 1:
                live = live + 1
                total = total + i * j
    print(f"{live} {total}")
main()

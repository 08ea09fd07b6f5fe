def main():
    a = [[0.0] * 25 for _ in range(25)]
    b = [[0.0] * 25 for _ in range(25)]
    c = [[0.0] * 25 for _ in range(25)]
    for i in range(1, 25):
        for j in range(1, 25):
            a[i][j] = (i * j % 7 + 1) / 8
            b[i][j] = (i + 2 * j) % 5 - 1.5
    tr = 0.0
    for r in range(200):
        for i in range(1, 25):
            ai, ci = a[i], c[i]
            for j in range(1, 25):
                s = 0.0
                for k in range(1, 25):
                    s = s + ai[k] * b[k][j]
                ci[j] = s
        tr = 0.0
        for i in range(1, 25):
            tr = tr + abs(c[i][i])
        for i in range(1, 25):
            for j in range(1, 25):
                a[i][j] = c[i][j] / tr
    print(f"{tr:16.10f}{a[1][1]:16.12f}{a[24][24]:16.12f}")
main()

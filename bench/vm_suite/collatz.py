def main():
    best, bestn, total = 0, 0, 0
    for n in range(1, 100001):
        x, steps = n, 0
        while x != 1:
            if x % 2 == 0:
                x = x // 2
            else:
                x = 3 * x + 1
            steps = steps + 1
        total = total + steps
        if steps > best:
            best, bestn = steps, n
    print(f"{bestn} {best} {total}")
main()

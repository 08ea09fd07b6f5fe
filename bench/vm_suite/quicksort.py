import sys
sys.setrecursionlimit(10000)
a = [0] * 1501

def sort(lo, hi):
    i, j = lo, hi
    p = a[(lo + hi) // 2]
    while True:
        while a[i] < p:
            i = i + 1
        while a[j] > p:
            j = j - 1
        if i <= j:
            a[i], a[j] = a[j], a[i]
            i = i + 1
            j = j - 1
        if i > j:
            break
    if lo < j:
        sort(lo, j)
    if i < hi:
        sort(i, hi)

def main():
    seed, check, bad = 42, 0, 0
    for r in range(300):
        for i in range(1, 1501):
            seed = (seed * 8121 + 28411) % 134456
            a[i] = seed
        sort(1, 1500)
        for i in range(2, 1501):
            if a[i - 1] > a[i]:
                bad = bad + 1
        check = (check + a[1] + a[750] * 3 + a[1500] * 7) % 1000003
    print(f"{check} {bad}")
main()

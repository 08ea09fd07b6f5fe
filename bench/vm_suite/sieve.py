def main():
    f = [False] * 2981
    c = 0
    for r in range(3000):
        for i in range(2, 2981):
            f[i] = True
        c = 0
        for i in range(2, 2981):
            if f[i]:
                c = c + 1
                j = i + i
                while j <= 2980:
                    f[j] = False
                    j = j + i
    print(c)
main()

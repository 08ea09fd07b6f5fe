def main():
    n = 0
    for i in range(1, 30000001):
        n = n + 1
    print(n)
main()

def sumgcd(n, acc):
    calls = 0

    def gcd(a, b):
        nonlocal calls
        calls = calls + 1
        if b == 0:
            return a
        return gcd(b, a % b)

    def add(k):
        nonlocal acc
        acc = acc + gcd(n, k)

    for k in range(1, n + 1):
        add(k)
    return acc + calls % 7

total = 0
for i in range(1, 401):
    total = sumgcd(i * 3 + 500, total)
print(total)

def main():
    s, sign = 0.0, 1.0
    for i in range(5000000):
        s = s + sign / (2 * i + 1)
        sign = -sign
    print(f"{4 * s:14.10f}")
main()

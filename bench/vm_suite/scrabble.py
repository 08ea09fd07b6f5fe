def main():
    alpha = [''] * 26
    alpha[0] = 'A'
    alpha[1] = 'B'
    alpha[2] = 'C'
    alpha[3] = 'D'
    alpha[4] = 'E'
    alpha[5] = 'F'
    alpha[6] = 'G'
    alpha[7] = 'H'
    alpha[8] = 'I'
    alpha[9] = 'J'
    alpha[10] = 'K'
    alpha[11] = 'L'
    alpha[12] = 'M'
    alpha[13] = 'N'
    alpha[14] = 'O'
    alpha[15] = 'P'
    alpha[16] = 'Q'
    alpha[17] = 'R'
    alpha[18] = 'S'
    alpha[19] = 'T'
    alpha[20] = 'U'
    alpha[21] = 'V'
    alpha[22] = 'W'
    alpha[23] = 'X'
    alpha[24] = 'Y'
    alpha[25] = 'Z'
    text = [''] * 1201
    seed = 1
    for i in range(1, 1201):
        seed = (seed * 8121 + 28411) % 134456
        text[i] = alpha[seed % 26]
    best, score, vowels = 0, 0, 0
    for pass_ in range(1, 601):
        score, vowels = 0, 0
        for i in range(1, 1201):
            c = text[i]
            if c == 'E':
                v = 1
            elif c == 'T':
                v = 1
            elif c == 'A':
                v = 1
            elif c == 'O':
                v = 1
            elif c == 'I':
                v = 1
            elif c == 'N':
                v = 1
            elif c == 'S':
                v = 1
            elif c == 'H':
                v = 4
            elif c == 'R':
                v = 1
            elif c == 'D':
                v = 2
            elif c == 'L':
                v = 1
            elif c == 'C':
                v = 3
            elif c == 'U':
                v = 1
            elif c == 'M':
                v = 3
            elif c == 'W':
                v = 4
            elif c == 'F':
                v = 4
            elif c == 'G':
                v = 2
            elif c == 'Y':
                v = 4
            elif c == 'P':
                v = 3
            elif c == 'B':
                v = 3
            elif c == 'V':
                v = 4
            elif c == 'K':
                v = 5
            elif c == 'J':
                v = 8
            elif c == 'X':
                v = 8
            elif c == 'Q':
                v = 10
            elif c == 'Z':
                v = 10
            score = score + v
            if c == 'A' or c == 'E' or c == 'I' or c == 'O' or c == 'U':
                vowels = vowels + 1
            if c >= 'M' and c <= 'R':
                score = score + 1
        if score + vowels > best:
            best = score + vowels
        text[pass_ % 1200 + 1] = text[(pass_ * 7) % 1200 + 1]
    print(f'{best} {score} {vowels}')
main()

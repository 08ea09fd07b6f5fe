N = 9
col = [True] * (N + 1)
up = [True] * 19
down = [True] * 17
solutions = 0

def place(row):
    global solutions
    for c in range(1, N + 1):
        if col[c]:
            if up[row + c]:
                if down[row - c + 8]:
                    if row == N:
                        solutions = solutions + 1
                    else:
                        col[c] = False
                        up[row + c] = False
                        down[row - c + 8] = False
                        place(row + 1)
                        col[c] = True
                        up[row + c] = True
                        down[row - c + 8] = True

for r in range(30):
    for i in range(1, N + 1):
        col[i] = True
    for i in range(2, 19):
        up[i] = True
    for i in range(17):
        down[i] = True
    place(1)
print(solutions)

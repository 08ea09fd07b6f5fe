import math

N = 250

def a(i, j):
    return 1 / ((i + j - 2) * (i + j - 1) // 2 + i)

def mulav(x, y):
    for i in range(1, N + 1):
        s = 0.0
        for j in range(1, N + 1):
            s = s + a(i, j) * x[j]
        y[i] = s

def mulatv(x, y):
    for i in range(1, N + 1):
        s = 0.0
        for j in range(1, N + 1):
            s = s + a(j, i) * x[j]
        y[i] = s

w = [0.0] * (N + 1)

def mulatav(x, y):
    mulav(x, w)
    mulatv(w, y)

u = [1.0] * (N + 1)
v = [0.0] * (N + 1)
for i in range(10):
    mulatav(u, v)
    mulatav(v, u)
vbv, vv = 0.0, 0.0
for i in range(1, N + 1):
    vbv = vbv + u[i] * v[i]
    vv = vv + v[i] * v[i]
print(f"{math.sqrt(vbv / vv):12.9f}")

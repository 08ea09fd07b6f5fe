def tak(x, y, z):
    if y < x:
        return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
    return z

s = 0
for r in range(1, 17):
    s = s + tak(19 + r % 4, 12, 6)
print(s)

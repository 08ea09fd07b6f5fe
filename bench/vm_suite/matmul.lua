local a, b, c = {}, {}, {}
for i = 1, 24 do
  a[i], b[i], c[i] = {}, {}, {}
  for j = 1, 24 do
    a[i][j] = (i * j % 7 + 1) / 8
    b[i][j] = (i + 2 * j) % 5 - 1.5
  end
end
local tr
for r = 1, 200 do
  for i = 1, 24 do
    local ai, ci = a[i], c[i]
    for j = 1, 24 do
      local s = 0.0
      for k = 1, 24 do s = s + ai[k] * b[k][j] end
      ci[j] = s
    end
  end
  tr = 0.0
  for i = 1, 24 do tr = tr + math.abs(c[i][i]) end
  for i = 1, 24 do
    for j = 1, 24 do a[i][j] = c[i][j] / tr end
  end
end
print(string.format("%16.10f%16.12f%16.12f", tr, a[1][1], a[24][24]))

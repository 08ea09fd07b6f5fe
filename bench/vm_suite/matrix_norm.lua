local n = 250
local function a(i, j)
  return 1 / ((i + j - 2) * (i + j - 1) // 2 + i)
end
local function mulav(x, y)
  for i = 1, n do
    local s = 0.0
    for j = 1, n do s = s + a(i, j) * x[j] end
    y[i] = s
  end
end
local function mulatv(x, y)
  for i = 1, n do
    local s = 0.0
    for j = 1, n do s = s + a(j, i) * x[j] end
    y[i] = s
  end
end
local w = {}
local function mulatav(x, y)
  mulav(x, w)
  mulatv(w, y)
end
local u, v = {}, {}
for i = 1, n do u[i] = 1.0; v[i] = 0.0; w[i] = 0.0 end
for i = 1, 10 do
  mulatav(u, v)
  mulatav(v, u)
end
local vbv, vv = 0.0, 0.0
for i = 1, n do
  vbv = vbv + u[i] * v[i]
  vv = vv + v[i] * v[i]
end
print(string.format("%12.9f", math.sqrt(vbv / vv)))

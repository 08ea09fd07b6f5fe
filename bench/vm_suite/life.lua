local g, h = {}, {}
for i = 0, 33 do
  g[i], h[i] = {}, {}
  for j = 0, 33 do g[i][j] = 0; h[i][j] = 0 end
end
local seed = 3
for i = 1, 32 do
  for j = 1, 32 do
    seed = (seed * 8121 + 28411) % 134456
    if seed % 3 == 0 then g[i][j] = 1 end
  end
end
for gen = 1, 1000 do
  for i = 1, 32 do
    local up, row, down, out = g[i - 1], g[i], g[i + 1], h[i]
    for j = 1, 32 do
      local n = up[j - 1] + up[j] + up[j + 1] + row[j - 1] + row[j + 1] + down[j - 1] + down[j] + down[j + 1]
      if n == 3 or (n == 2 and row[j] == 1) then out[j] = 1 else out[j] = 0 end
    end
  end
  g, h = h, g
end
local live, sum = 0, 0
for i = 1, 32 do
  for j = 1, 32 do
    if g[i][j] == 1 then live = live + 1; sum = sum + i * j end
  end
end
print(live .. " " .. sum)

local f = {}
local c = 0
for r = 1, 3000 do
  for i = 2, 2980 do f[i] = true end
  c = 0
  for i = 2, 2980 do
    if f[i] then
      c = c + 1
      local j = i + i
      while j <= 2980 do f[j] = false; j = j + i end
    end
  end
end
print(c)

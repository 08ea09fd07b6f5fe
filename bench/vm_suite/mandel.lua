local write = io.write
local total = 0
for row = 0, 119 do
  for col = 0, 239 do
    local cr = -2.2 + col * 0.0125
    local ci = -1.2 + row * 0.02
    local x, y, n = 0.0, 0.0, 0
    while n < 200 and x * x + y * y <= 4 do
      local t = x * x - y * y + cr
      y = 2 * x * y + ci
      x = t
      n = n + 1
    end
    total = total + n
    if row % 4 == 0 and col % 4 == 0 then
      if n >= 200 then write("#")
      elseif n > 20 then write("+")
      elseif n > 6 then write(".")
      else write(" ") end
    end
  end
  if row % 4 == 0 then write("\n") end
end
print(total)

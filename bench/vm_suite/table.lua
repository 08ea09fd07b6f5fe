local write = io.write
for i = 1, 340 do
  local x = i / 7
  local even = i % 2 == 0
  local p = 1
  for j = 1, 5 do p = (p * i) % 10007 end
  write(string.format("%5d%8d%7d%12.5f%13.8f ", i, i * i, p, x, math.sqrt(i)), even and "T" or "F")
  if i % 3 == 0 then write(" fizz") end
  if i % 5 == 0 then write(" buzz") end
  write("\n")
end

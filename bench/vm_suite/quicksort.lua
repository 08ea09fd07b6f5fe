local a = {}
local function sort(lo, hi)
  local i, j = lo, hi
  local p = a[(lo + hi) // 2]
  repeat
    while a[i] < p do i = i + 1 end
    while a[j] > p do j = j - 1 end
    if i <= j then
      a[i], a[j] = a[j], a[i]
      i = i + 1; j = j - 1
    end
  until i > j
  if lo < j then sort(lo, j) end
  if i < hi then sort(i, hi) end
end
local seed, check, bad = 42, 0, 0
for r = 1, 300 do
  for i = 1, 1500 do
    seed = (seed * 8121 + 28411) % 134456
    a[i] = seed
  end
  sort(1, 1500)
  for i = 2, 1500 do if a[i - 1] > a[i] then bad = bad + 1 end end
  check = (check + a[1] + a[750] * 3 + a[1500] * 7) % 1000003
end
print(check .. " " .. bad)

local n = 9
local col, up, down = {}, {}, {}
local solutions = 0
local function place(row)
  for c = 1, n do
    if col[c] then
      if up[row + c] then
        if down[row - c] then
          if row == n then solutions = solutions + 1
          else
            col[c] = false; up[row + c] = false; down[row - c] = false
            place(row + 1)
            col[c] = true; up[row + c] = true; down[row - c] = true
          end
        end
      end
    end
  end
end
for r = 1, 30 do
  for i = 1, n do col[i] = true end
  for i = 2, 18 do up[i] = true end
  for i = -8, 8 do down[i] = true end
  place(1)
end
print(solutions)

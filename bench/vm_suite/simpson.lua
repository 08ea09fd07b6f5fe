local sin, cos, exp, sqrt, log, atan = math.sin, math.cos, math.exp, math.sqrt, math.log, math.atan
local steps = 200000
local function g(kind, x)
  if kind == 1 then return sin(x) * cos(x / 2)
  elseif kind == 2 then return exp(-x * x / 8)
  elseif kind == 3 then return sqrt(x + 1) * log(x + 2)
  else return atan(x) / (1 + x * x) end
end
local total = 0.0
for k = 1, 4 do
  local h = 3 / steps
  local s = g(k, 0.0) + g(k, 3.0)
  for i = 1, steps - 1 do
    local x = i * h
    local f = g(k, x)
    if i % 2 == 1 then s = s + 4 * f else s = s + 2 * f end
  end
  s = s * h / 3
  print(string.format("%d %16.12f", k, s))
  total = total + s
end
print(string.format("%16.12f", total))

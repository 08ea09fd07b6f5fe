local function sumgcd(n, acc)
  local calls = 0
  local function gcd(a, b)
    calls = calls + 1
    if b == 0 then return a else return gcd(b, a % b) end
  end
  local function add(k)
    acc = acc + gcd(n, k)
  end
  for k = 1, n do add(k) end
  return acc + calls % 7
end
local total = 0
for i = 1, 400 do total = sumgcd(i * 3 + 500, total) end
print(total)

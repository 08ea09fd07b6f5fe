local s, sign = 0.0, 1.0
for i = 0, 4999999 do
  s = s + sign / (2 * i + 1)
  sign = -sign
end
print(string.format("%14.10f", 4 * s))

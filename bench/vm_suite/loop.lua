local n = 0
for i = 1, 30000000 do n = n + 1 end
print(n)

local alpha = {}
alpha[0] = "A"
alpha[1] = "B"
alpha[2] = "C"
alpha[3] = "D"
alpha[4] = "E"
alpha[5] = "F"
alpha[6] = "G"
alpha[7] = "H"
alpha[8] = "I"
alpha[9] = "J"
alpha[10] = "K"
alpha[11] = "L"
alpha[12] = "M"
alpha[13] = "N"
alpha[14] = "O"
alpha[15] = "P"
alpha[16] = "Q"
alpha[17] = "R"
alpha[18] = "S"
alpha[19] = "T"
alpha[20] = "U"
alpha[21] = "V"
alpha[22] = "W"
alpha[23] = "X"
alpha[24] = "Y"
alpha[25] = "Z"
local text = {}
local seed = 1
for i = 1, 1200 do
  seed = (seed * 8121 + 28411) % 134456
  text[i] = alpha[seed % 26]
end
local best, score, vowels = 0, 0, 0
for pass = 1, 600 do
  score, vowels = 0, 0
  for i = 1, 1200 do
    local c = text[i]
    local v
    if c == "E" then v = 1
    elseif c == "T" then v = 1
    elseif c == "A" then v = 1
    elseif c == "O" then v = 1
    elseif c == "I" then v = 1
    elseif c == "N" then v = 1
    elseif c == "S" then v = 1
    elseif c == "H" then v = 4
    elseif c == "R" then v = 1
    elseif c == "D" then v = 2
    elseif c == "L" then v = 1
    elseif c == "C" then v = 3
    elseif c == "U" then v = 1
    elseif c == "M" then v = 3
    elseif c == "W" then v = 4
    elseif c == "F" then v = 4
    elseif c == "G" then v = 2
    elseif c == "Y" then v = 4
    elseif c == "P" then v = 3
    elseif c == "B" then v = 3
    elseif c == "V" then v = 4
    elseif c == "K" then v = 5
    elseif c == "J" then v = 8
    elseif c == "X" then v = 8
    elseif c == "Q" then v = 10
    elseif c == "Z" then v = 10
    end
    score = score + v
    if c == "A" or c == "E" or c == "I" or c == "O" or c == "U" then vowels = vowels + 1 end
    if c >= "M" and c <= "R" then score = score + 1 end
  end
  if score + vowels > best then best = score + vowels end
  text[pass % 1200 + 1] = text[(pass * 7) % 1200 + 1]
end
print(best .. " " .. score .. " " .. vowels)

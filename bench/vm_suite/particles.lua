local p = {}
local seed = 7
for i = 1, 150 do
  seed = (seed * 8121 + 28411) % 134456
  p[i] = {x = seed % 1000 / 10, y = seed // 1000 / 1.5, vx = (seed % 37 - 18) / 4, vy = (seed % 23 - 11) / 3,
          bounces = 0}
end
for step = 1, 8000 do
  for i = 1, 150 do
    local q = p[i]
    q.x = q.x + q.vx * 0.01
    q.y = q.y + q.vy * 0.01
    q.vy = q.vy - 9.81 * 0.01
    if q.x < 0 or q.x > 100 then q.vx = -q.vx; q.bounces = q.bounces + 1 end
    if q.y < 0 then q.vy = -q.vy * 0.9; q.y = -q.y; q.bounces = q.bounces + 1 end
  end
end
local e, hits = 0.0, 0
for i = 1, 150 do
  local q = p[i]
  e = e + 0.5 * (q.vx * q.vx + q.vy * q.vy) + 9.81 * q.y
  hits = hits + q.bounces
end
print(string.format("%18.8f %d", e, hits))

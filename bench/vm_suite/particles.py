class Particle:
    __slots__ = ("x", "y", "vx", "vy", "bounces")

def main():
    p = []
    seed = 7
    for i in range(150):
        seed = (seed * 8121 + 28411) % 134456
        q = Particle()
        q.x = seed % 1000 / 10
        q.y = seed // 1000 / 1.5
        q.vx = (seed % 37 - 18) / 4
        q.vy = (seed % 23 - 11) / 3
        q.bounces = 0
        p.append(q)
    for step in range(8000):
        for q in p:
            q.x = q.x + q.vx * 0.01
            q.y = q.y + q.vy * 0.01
            q.vy = q.vy - 9.81 * 0.01
            if q.x < 0 or q.x > 100:
                q.vx = -q.vx
                q.bounces = q.bounces + 1
            if q.y < 0:
                q.vy = -q.vy * 0.9
                q.y = -q.y
                q.bounces = q.bounces + 1
    e, hits = 0.0, 0
    for q in p:
        e = e + 0.5 * (q.vx * q.vx + q.vy * q.vy) + 9.81 * q.y
        hits = hits + q.bounces
    print(f"{e:18.8f} {hits}")
main()

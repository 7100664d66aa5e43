#!/usr/bin/env python3
"""Writes the track's target templates under assets/templates/targets/.

Statues, towers and the hittable ball have many near-identical parts (48 bricks, 40 looks,
40 ball templates), so they are laid out here rather than by hand. Run it from the
repository root after changing a layout:

    python3 tools/targets/make_templates.py

--skip TYPE[,TYPE...] leaves out the components of types that this build does not know
yet (for example "Brick"), so the output still validates.
"""
import argparse
import colorsys
import json
import os

OUT = os.path.join("assets", "templates", "targets")
SKIP = set()


def comp(kind, **fields):
    return dict(type=kind, **fields)


def mesh(shape, color, **material):
    return comp("MeshRenderer", mesh=shape, materials=[dict(colors={"_BaseColor": color}, **material)])


def label(text, size, color="#ffffff"):
    return comp("TextLabel", text=text, fontSize=size, color=color)


def ref(i, component=None):
    r = {"ref": i}
    if component:
        r["component"] = component
    return r


class Template:
    def __init__(self, name):
        self.name = name
        self.objects = []
        self.next = 1

    def add(self, name, parent=None, components=(), **keys):
        oid = self.next
        self.next += 1
        entry = {"id": oid, "name": name}
        if parent is not None:
            entry["parent"] = parent
        entry.update(keys)
        kept = [c for c in components if c["type"] not in SKIP]
        if kept:
            entry["components"] = kept
        self.objects.append(entry)
        return oid

    def component(self, oid, c):
        if c["type"] in SKIP:
            return
        for o in self.objects:
            if o["id"] == oid:
                o.setdefault("components", []).append(c)

    def write(self, filename):
        path = os.path.join(OUT, filename)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        lines = ['{', '  "name": %s,' % json.dumps(self.name), '  "objects": [']
        for i, o in enumerate(self.objects):
            sep = "," if i + 1 < len(self.objects) else ""
            lines.append("    " + json.dumps(o, separators=(", ", ": ")) + sep)
        lines += ["  ]", "}"]
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")


def r2(v):
    return round(v, 3)


def ground_check(enabled=False):
    # Dropped objects fall onto the track: a probe longer than the threshold.
    return comp("GroundCheck", enabled=enabled, raycastDistance=6, minDistanceToFall=0.3, fallSpeed=6)


def coin_look(t, parent, scale=0.7):
    return t.add("Coin Mesh", parent, [mesh("Cylinder", "#ffc928")], position=[0, 0, 0],
                 rotation={"euler": [90, 0, 0]}, scale=[scale, 0.12, scale])


def statue():
    t = Template("Statue")
    root = t.add("Statue")
    floor = t.add("Floor Point", root, position=[0, 0.3, 0])
    pedestal = t.add("Pedestal", root, [mesh("Box", "#6d6a75")], position=[0, 0.15, 0], scale=[2.6, 0.3, 1.6])
    del pedestal
    stone = ["#d8cfb8", "#cbbfa3", "#e2dbc8"]
    s = 0.5
    cells = []
    for x in (-0.25, 0.25):  # legs, 3 high, 2 deep
        for y in range(3):
            for z in (-0.25, 0.25):
                cells.append((x * 2, 0.55 + y * s, z))
    for x in range(4):  # torso, 4 wide, 4 high, 2 deep
        for y in range(4):
            for z in (-0.25, 0.25):
                cells.append((-0.75 + x * s, 2.05 + y * s, z))
    for x in (-1.25, 1.25):  # arms, 3 high
        for y in range(3):
            cells.append((x, 2.55 + y * s, 0))
    for x in (-0.25, 0.25):  # head, 2 x 2
        for y in range(2):
            cells.append((x, 4.15 + y * s, 0))
    bricks = []
    for i, (x, y, z) in enumerate(cells):
        bricks.append(t.add("Brick %02d" % (i + 1), root,
                            [mesh("Box", stone[i % 3]), comp("Brick")],
                            position=[r2(x), r2(y), r2(z)], scale=[0.48, 0.48, 0.48]))
    held = t.add("Held Coin", root, [comp("Collectible", collectibleName="Coin", value=25,
                                          collectibleMesh=ref(t.next + 1), destroyTime=1),
                                     comp("BoxCollider", isTrigger=True, size=[1.2, 1.2, 1.2]),
                                     ground_check()],
                 position=[0, 2.8, -0.6])
    coin_look(t, held, 0.9)
    lab = t.add("Health", root, [label("0", 1.6, "#ffffff")], position=[0, 5.8, -0.3])
    t.component(root, comp("BoxCollider", center=[0, 2.6, 0], size=[2.6, 5.2, 1.4]))
    t.component(root, comp("Statue", statueHealth=30, statueHealthText=ref(lab, "TextLabel"),
                           collapsingStartHealth=22, remainingBrickCountToDestroy=30,
                           bricks=[ref(b) for b in bricks], floorTransform=ref(floor),
                           collectible=ref(held)))
    t.write("statue.template.json")
    return len(bricks)


def tower_brick():
    t = Template("Tower Brick")
    t.add("Tower Brick", None, [mesh("Box", "#b5543c"), comp("Brick")], scale=[0.45, 0.45, 0.45])
    t.write("tower_brick.template.json")


def blast():
    t = Template("Brick Blast")
    t.add("Brick Blast", None, [comp("ParticleSystem", duration=0.4, playOnAwake=True, burstCount=24,
                                     startLifetime=0.9, startSpeed=4, startSize=0.35, endSizeFactor=0.2,
                                     startColor="#e8d8b8", endColor="#8a7a6a00", gravityModifier=0.6,
                                     shapeRadius=0.4)])
    t.write("brick_blast.template.json")


def tower():
    import math
    t = Template("Tower")
    root = t.add("Tower")
    floor = t.add("Floor Point", root, position=[0, 0.3, 0])
    bricks = []
    ring = 8
    colors = ["#b5543c", "#c4684d", "#a84a34"]
    for level in range(6):
        for k in range(ring):
            a = 2 * math.pi * (k + 0.5 * (level % 2)) / ring
            x, z = 1.0 * math.cos(a), 1.0 * math.sin(a)
            bricks.append(t.add("Brick %02d" % (len(bricks) + 1), root, [mesh("Box", colors[(k + level) % 3])],
                                position=[r2(x), r2(0.3 + level * 0.6), r2(z)],
                                rotation={"euler": [0, r2(-math.degrees(a)), 0]}, scale=[0.55, 0.55, 0.75]))
    t.add("Core", root, [mesh("Cylinder", "#7a3a2a")], position=[0, 1.8, 0], scale=[1.5, 1.8, 1.5])
    roof = t.add("Roof", root, [mesh("Cylinder", "#3d6fd1")], position=[0, 3.9, 0], scale=[2.8, 0.3, 2.8])
    t.add("Spire", root, [mesh("Capsule", "#ffd23f")], position=[0, 4.5, 0], scale=[0.5, 0.6, 0.5])
    held = t.add("Held Gem", root, [comp("Collectible", collectibleName="Coin", value=50,
                                         collectibleMesh=ref(t.next + 1), destroyTime=1),
                                    comp("BoxCollider", isTrigger=True, size=[1.2, 1.2, 1.2]),
                                    ground_check()],
                 position=[0, 1.5, 0])
    t.add("Gem Mesh", held, [mesh("Sphere", "#35e0ff")], scale=[0.8, 0.8, 0.8])
    lab = t.add("Health", root, [label("0", 1.6)], position=[0, 5.8, -0.5])
    t.component(root, comp("BoxCollider", center=[0, 2, 0], size=[2.6, 4.2, 2.6]))
    t.component(root, comp("Tower", towerHealth=40, towerHealthText=ref(lab, "TextLabel"),
                           collapsingStartHealth=32, bricks=[ref(b) for b in bricks],
                           floorTransform=ref(floor), collectible=ref(held),
                           brickTemplate={"asset": "templates/targets/tower_brick.template.json"},
                           roof=ref(roof),
                           brickBlastParticle={"asset": "templates/targets/brick_blast.template.json"}))
    t.write("tower.template.json")


def ball_color(power):
    h = (0.58 - 0.58 * (power - 1) / 39) % 1.0
    r, g, b = colorsys.hsv_to_rgb(h, 0.75, 1.0)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def powered_balls():
    # One small file per power: the catapult's first ball with its power, colour and number
    # overridden, so every powered ball looks and plays like the catapult's own.
    for p in range(1, 41):
        data = {
            "name": "Ball %d" % p,
            "objects": [{
                "id": 1, "name": "Ball %d" % p, "template": "templates/balls/ball1.template.json",
                "overrides": [
                    {"component": "Bullet", "fields": {"bulletPower": p}},
                    {"object": 2, "component": "MeshRenderer",
                     "fields": {"materials": [{"name": "Ball %d" % p, "colors": {"_BaseColor": ball_color(p)}}]}},
                    {"object": 3, "component": "TextLabel", "fields": {"text": str(p)}},
                ]}],
        }
        path = os.path.join(OUT, "balls", "ball_%02d.template.json" % p)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(data, indent=2) + "\n")


def hittable_ball():
    t = Template("Hittable Ball")
    root = t.add("Hittable Ball")
    looks = []
    for i in range(40):
        size = r2(1.1 + 0.9 * min(i, 40) / 40)
        looks.append(t.add("Look %02d" % i, root, [mesh("Sphere", ball_color(max(i, 1)))],
                           active=(i == 1), position=[0, 1.2, 0], scale=[size, size, size]))
    number = t.add("Number", root, [label("1", 1.4)], position=[0, 2.9, -0.2])
    change = t.add("Change Burst", root, position=[0, 1.2, 0], components=[comp("ParticleSystem", duration=0.3, burstCount=30, startLifetime=0.6,
                                              startSpeed=5, startSize=0.3, startColor="#fff27a",
                                              endColor="#ff8a0000", shapeRadius=0.6)])
    collect = t.add("Collect Burst", root, position=[0, 1.2, 0], components=[comp("ParticleSystem", duration=0.3, burstCount=40,
                                                startLifetime=0.7, startSpeed=6, startSize=0.25,
                                                startColor="#8af0ff", endColor="#3a60ff00", shapeRadius=0.8)])
    t.component(root, comp("SphereCollider", isTrigger=True, center=[0, 1.2, 0], radius=1.0))
    t.component(root, comp("HittableBall", value=1, collectibleMeshes=[ref(x) for x in looks],
                           valueText=ref(number, "TextLabel"), collectingParticle=ref(collect, "ParticleSystem"),
                           changeParticle=ref(change, "ParticleSystem"), destroyTime=0.8,
                           ballsToSpawn=[{"asset": "templates/targets/balls/ball_%02d.template.json" % p,
                                          "component": "Bullet"} for p in range(1, 41)]))
    t.write("hittable_ball.template.json")


def coin():
    t = Template("Coin")
    root = t.add("Coin")
    look = t.add("Coin Mesh", root, [mesh("Cylinder", "#ffc928"), comp("RotateAround", rotateSpeed=180)],
                 position=[0, 0.8, 0], rotation={"euler": [90, 0, 0]}, scale=[0.8, 0.12, 0.8])
    burst = t.add("Sparkle", root, position=[0, 0.8, 0], components= [comp("ParticleSystem", duration=0.2, burstCount=16, startLifetime=0.5,
                                         startSpeed=3, startSize=0.2, startColor="#fff3a0",
                                         endColor="#ffb00000")])
    t.component(root, comp("BoxCollider", isTrigger=True, center=[0, 0.8, 0], size=[1, 1, 1]))
    t.component(root, comp("Collectible", collectibleName="Coin", value=10, collectibleMesh=ref(look),
                           collectingParticle=ref(burst, "ParticleSystem"), destroyTime=1))
    t.write("coin.template.json")


def ball_pickup():
    t = Template("Ball Pick-up")
    root = t.add("Ball Pick-up")
    look = t.add("Ball Mesh", root, [mesh("Sphere", ball_color(5))], position=[0, 1, 0], scale=[1.2, 1.2, 1.2])
    t.add("Number", look, [label("5", 0.8)], position=[0, 0, -0.55])
    t.add("Ring", root, [mesh("Cylinder", "#ffffff")], position=[0, 0.05, 0], scale=[1.6, 0.05, 1.6])
    burst = t.add("Sparkle", root, position=[0, 1, 0], components=[comp("ParticleSystem", duration=0.2, burstCount=20, startLifetime=0.5,
                                         startSpeed=3, startSize=0.25, startColor="#a0f0ff",
                                         endColor="#2060ff00")])
    t.component(root, comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[1.4, 1.4, 1.4]))
    t.component(root, comp("BallCollectible", collectibleMesh=ref(look), collectingParticle=ref(burst, "ParticleSystem"),
                           destroyTime=1, ballTemplateToSpawn={"asset": "templates/targets/balls/ball_05.template.json",
                                                               "component": "Bullet"}))
    t.write("ball_pickup.template.json")


def obstacle():
    t = Template("Obstacle")
    root = t.add("Obstacle")
    for i, x in enumerate((-1.2, 0, 1.2)):
        t.add("Stripe %d" % (i + 1), root, [mesh("Box", "#e8412c" if i % 2 == 0 else "#ffffff")],
              position=[x, 0.9, 0], scale=[1.2, 0.5, 0.3])
    for x in (-1.6, 1.6):
        t.add("Leg", root, [mesh("Box", "#3b3b44")], position=[x, 0.45, 0], scale=[0.2, 0.9, 0.2])
    t.component(root, comp("BoxCollider", center=[0, 0.8, 0], size=[3.6, 1.6, 0.4]))
    t.component(root, comp("Obstacle", hitCountToDisableCollider=3))
    t.write("obstacle.template.json")


def prop():
    t = Template("Crates")
    root = t.add("Crates")
    for i, (x, y, z) in enumerate(((-0.45, 0.4, 0), (0.45, 0.4, 0), (0, 1.2, 0))):
        t.add("Crate %d" % (i + 1), root, [mesh("Box", "#b07a3e")], position=[x, y, z], scale=[0.8, 0.8, 0.8])
    t.component(root, comp("BoxCollider", center=[0, 0.8, 0], size=[1.7, 1.6, 0.8]))
    t.component(root, comp("HittableObject"))
    t.write("prop.template.json")


def wall_brick():
    t = Template("Wall Brick")
    root = t.add("Wall Brick")
    t.add("Block", root, [mesh("Box", "#5b6ee1")], position=[0, 0.7, 0], scale=[1.15, 1.4, 0.9])
    treasure = t.add("Treasure", root, [mesh("Sphere", "#ffd23f"), ground_check()], position=[0, 0.7, 0],
                     scale=[0.5, 0.5, 0.5])
    del treasure
    lab = t.add("Health", root, [label("0", 1.0)], position=[0, 0.65, -0.5])
    t.component(root, comp("BoxCollider", center=[0, 0.7, 0], size=[1.15, 1.4, 0.9]))
    t.component(root, comp("GameEndObject", health=1, healthText=ref(lab, "TextLabel"),
                           brickBlastParticle={"asset": "templates/targets/brick_blast.template.json"},
                           treasure=ref(3)))
    t.write("wall_brick.template.json")


def end_wall():
    t = Template("End Wall")
    root = t.add("End Wall")
    start = t.add("Start", root, position=[-2.4, 0, 0])
    t.add("Back Plate", root, [mesh("Box", "#2c2f45")], position=[0, 2, 4.2], scale=[7, 4, 0.3])
    t.component(root, comp("GameEndManager",
                           gameEndObjectTemplate={"asset": "templates/targets/wall_brick.template.json",
                                                  "component": "GameEndObject"},
                           gridSize=[5, 4], spacingX=1.2, spacingZ=1.0, startTransform=ref(start),
                           templateStartHealth=3, templateHealthIncreaseAmount=2))
    t.write("end_wall.template.json")


def finish_line():
    t = Template("Finish Line")
    root = t.add("Finish Line")
    for i in range(12):
        for j in range(2):
            t.add("Tile", root, [mesh("Box", "#ffffff" if (i + j) % 2 == 0 else "#1b1b1b")],
                  position=[r2(-2.75 + i * 0.5), 0.01, r2(-0.25 + j * 0.5)], scale=[0.5, 0.02, 0.5])
    t.component(root, comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[6, 2, 0.6]))
    t.component(root, comp("FinishLine"))
    t.write("finish_line.template.json")


def sound_manager():
    t = Template("Sound Manager")
    root = t.add("Sound Manager")
    t.component(root, comp("AudioSource"))
    t.component(root, comp("SoundManager", audioSource=ref(root, "AudioSource"),
                           statueAndTowerCollapseSound="audio/statue_collapse.wav",
                           wallCollapseSound="audio/wall_collapse.wav"))
    t.write("sound_manager.template.json")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--skip", default="", help="component types to leave out, comma separated")
    parser.add_argument("--no-balls", action="store_true", help="leave out the ball templates and pick-ups")
    args = parser.parse_args()
    SKIP.update(x for x in args.skip.split(",") if x)
    n = statue()
    assert n >= 40, n
    tower_brick()
    blast()
    tower()
    coin()
    obstacle()
    prop()
    wall_brick()
    end_wall()
    finish_line()
    sound_manager()
    if not args.no_balls:
        powered_balls()
        hittable_ball()
        ball_pickup()


if __name__ == "__main__":
    main()

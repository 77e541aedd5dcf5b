#!/usr/bin/env python3
"""Writes the world's templates (assets/templates/town.json, mall.json, crowd.json) from the town
plan below. The templates are plain scene data and may be edited by hand afterwards; rerun this
only to lay the town out again from scratch."""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")

PAVE = 0.15          # pavement top
ROAD_W, PAVE_W = 10.0, 3.0
STREET_HALF = ROAD_W / 2 + PAVE_W   # 8 m from the centre line to the pavement's outer edge


def obj(name, position=None, rotation=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def street(name, a, b, gaps=(), crossings=(), lift=0.0):
    c = {"type": "StreetBuilder", "from": a, "to": b, "width": ROAD_W, "pavement": PAVE_W}
    if lift:
        c["surfaceLift"] = lift
    if gaps:
        c["gaps"] = list(gaps)
    if crossings:
        c["crossings"] = list(crossings)
    return obj(name, components=[c])


HOUSE_COLOURS = [
    ([0.98, 0.85, 0.55, 1], [0.85, 0.33, 0.25, 1]), ([0.65, 0.85, 0.95, 1], [0.30, 0.40, 0.60, 1]),
    ([0.98, 0.72, 0.70, 1], [0.55, 0.30, 0.30, 1]), ([0.80, 0.92, 0.70, 1], [0.35, 0.50, 0.30, 1]),
    ([0.95, 0.95, 0.88, 1], [0.25, 0.55, 0.65, 1]), ([0.90, 0.78, 0.95, 1], [0.45, 0.30, 0.55, 1]),
]
DOORS = [[0.35, 0.55, 0.85, 1], [0.85, 0.35, 0.30, 1], [0.30, 0.60, 0.40, 1], [0.95, 0.75, 0.20, 1]]


def house(name, position, yaw, k, size=(8, 5, 8), yard=0.0):
    wall, roof = HOUSE_COLOURS[k % len(HOUSE_COLOURS)]
    c = {"type": "HouseBuilder", "size": list(size), "wallColor": wall, "roofColor": roof, "doorColor": DOORS[k % 4]}
    if yard:
        c["yardDepth"] = yard
    return obj(name, position, [0, yaw, 0], [c])


def town():
    kids = []
    kids.append(obj("Ground", components=[
        {"type": "MeshRenderer", "shape": 1, "size": [600, 0, 600], "color": [0.55, 0.78, 0.33, 1], "drawOrder": 1},
        {"type": "BoxCollider", "centre": [0, -0.5, 0], "size": [600, 1, 600]}]))
    # Main Street runs north from the home end (z -140) to Mall Road (z 50); two cross streets.
    streets = [
        street("MainStreet", [0, 0, -140], [0, 0, 50], gaps=[55, 65, 115, 125, 185, 190], crossings=[47, 107, 176], lift=0.006),
        street("OakStreet", [-70, 0, -80], [70, 0, -80], gaps=[62, 78], crossings=[56, 84]),
        street("ElmStreet", [-70, 0, -20], [70, 0, -20], gaps=[62, 78], crossings=[56, 84]),
        street("MallRoad", [-70, 0, 50], [70, 0, 50], gaps=[56, 84, 115, 125], crossings=[]),
    ]
    kids.append(obj("Streets", children=streets))
    houses = []
    k = 0
    for side, yaw in ((-1, 90), (1, -90)):
        for z in (-113, -98, -62, -47, -34, -4, 11, 28):
            if side == -1 and z == -113:
                continue  # next to home
            houses.append(house(f"House{k}", [side * 17, 0, z], yaw, k))
            k += 1
    for zc in (-80, -20):
        for x in (-52, -32, 32, 52):
            houses.append(house(f"House{k}", [x, 0, zc + 15.5], 180, k, size=(9, 5.5 + (k % 3), 8)))
            k += 1
            houses.append(house(f"House{k}", [x, 0, zc - 15.5], 0, k, size=(8, 5, 9)))
            k += 1
    kids.append(obj("Houses", children=houses))
    home = house("Home", [-17.5, 0, -130], 90, 4, size=(11, 5.5, 9), yard=4.0)
    home["components"][0].update({"wallColor": [1.0, 0.93, 0.6, 1], "roofColor": [0.2, 0.55, 0.85, 1],
                                  "doorColor": [0.9, 0.3, 0.25, 1]})
    kids.append(home)
    trees, lamps = [], []
    # Trees stand on the verge beyond the pavements, out of the walkers' way and the camera's view.
    for x in (-9.5, 9.5):
        for (z0, z1) in ((-122, -90), (-70, -30), (-10, 40)):
            trees.append(obj("Trees", components=[{"type": "TreeRowBuilder", "from": [x, 0, z0], "to": [x, 0, z1], "spacing": 11.5}]))
            lamps.append(obj("Lamps", components=[{"type": "LampRowBuilder", "from": [x * 0.59, PAVE, z0 + 4], "to": [x * 0.59, PAVE, z1 - 4],
                                                   "spacing": 18, "armYaw": -90 if x > 0 else 90}]))
    for z in (-70.7, -89.3, -10.7, -29.3):
        for (x0, x1) in ((-66, -16), (16, 66)):
            trees.append(obj("Trees", components=[{"type": "TreeRowBuilder", "from": [x0, 0, z], "to": [x1, 0, z], "spacing": 12.5,
                                                   "crownColor": [0.45, 0.72, 0.28, 1]}]))
    kids.append(obj("StreetTrees", children=trees))
    kids.append(obj("StreetLamps", children=lamps))
    # The plaza in front of the mall, the driveway to the parking area, the parking area itself.
    kids.append(obj("Plaza", [0, 0, 60], components=[{"type": "GroundPatchBuilder", "size": [28, 10], "color": [0.93, 0.86, 0.72, 1], "tile": 1.75}]))
    kids.append(obj("Driveway", [50, 0, 58.5], components=[{"type": "GroundPatchBuilder", "size": [10, 7], "color": [0.33, 0.35, 0.39, 1]}]))
    kids.append(obj("ParkingArea", [50, 0, 74], [0, 90, 0], components=[
        {"type": "ParkingBuilder", "size": [24, 20], "bayWidth": 3, "bayDepth": 5.5, "parkedCars": [0, 2, 5, 8, 11, 13]}]))
    kids.append(obj("PlazaTrees", children=[
        obj("Trees", components=[{"type": "TreeRowBuilder", "from": [-12.5, 0, 63.5], "to": [-12.5, 0, 59.5], "spacing": 4, "height": 3.5}]),
        obj("Trees", components=[{"type": "TreeRowBuilder", "from": [12.5, 0, 63.5], "to": [12.5, 0, 59.5], "spacing": 4, "height": 3.5}]),
    ]))
    return {"name": "Town", "children": kids}


WEST_GOODS = [(0, "Grocery"), (1, "Fruit"), (2, "Bakery"), (3, "Drinks")]
EAST_GOODS = [(4, "Household"), (5, "Clothes"), (6, "Toys"), (7, "Electronics")]
SHOP_Z = [85, 95, 105, 115]


def mall():
    kids = [obj("Hall", [0, 0, 100], [0, 180, 0], [{"type": "MallHallBuilder", "size": [60, 7.5, 70], "entranceWidth": 12}])]
    shops = []
    for (goods, label), z in zip(WEST_GOODS, SHOP_Z):
        shops.append(obj(f"Shop{label}", [-18, 0, z], [0, 90, 0], [{"type": "ShopBuilder", "size": [10, 2.8, 16], "goods": goods}]))
    for (goods, label), z in zip(EAST_GOODS, SHOP_Z):
        shops.append(obj(f"Shop{label}", [18, 0, z], [0, -90, 0], [{"type": "ShopBuilder", "size": [10, 2.8, 16], "goods": goods}]))
    kids.append(obj("Shops", children=shops))
    kids.append(obj("Checkout", [18, 0, 72], components=[{"type": "CheckoutBuilder", "counters": 3, "spacing": 3.5, "length": 3.2}]))
    kids.append(obj("CartBay", [-16, 0, 72], components=[{"type": "GroundPatchBuilder", "size": [5, 3], "color": [0.3, 0.6, 0.95, 1], "walkable": False}]))
    kids.append(obj("FoodCourt", [0, 0, 128.5], [0, 180, 0], [{"type": "FoodCourtBuilder", "size": [56, 13], "tableColumns": 6, "tableRows": 2, "stalls": 5, "aisle": 8}]))
    kids.append(obj("BuggyLanes", components=[{"type": "LaneBuilder", "points": [[2, 0, 68], [2, 0, 120], [-2, 0, 120], [-2, 0, 68]],
                                               "width": 2.6, "closed": True}]))
    kids.append(obj("Aisles", children=[
        obj("Shelves", [-8.8, 0, 78], [0, 90, 0], [{"type": "ShelfBuilder", "length": 3, "height": 1.4, "goods": 1, "levels": 2}]),
        obj("Shelves", [8.8, 0, 122], [0, -90, 0], [{"type": "ShelfBuilder", "length": 3, "height": 1.4, "goods": 3, "levels": 2}]),
    ]))
    return {"name": "Mall", "children": kids}


def walker(wid, name, position, kind, route, colour, anim=None, yaw=None):
    o = {"template": "crowd_walker", "id": wid, "name": name, "position": position}
    if yaw is not None:
        o["rotation"] = [0, yaw, 0]
    c = {"type": "EnvironmentCharactersBehaviourScript", "currentType": kind, "pointz": "#routes", "charNo": route}
    if anim is not None:
        c["thirdAnimation"] = anim
    o["components"] = [c]
    ov = {"Hips/Spine": {"components": {"MeshRenderer": {"color": colour}}}}
    if kind == 1:
        ov[""] = {"components": {"Animator": {"entryState": {0: "walk_fwd", 1: "lookingdown", 2: "talking", 3: "idle"}[anim or 3]}}}
    o["overrides"] = ov
    return o


SHIRTS = [[0.90, 0.30, 0.30, 1], [0.30, 0.70, 0.40, 1], [0.95, 0.80, 0.30, 1], [0.60, 0.40, 0.80, 1],
          [0.25, 0.45, 0.75, 1], [0.95, 0.55, 0.20, 1], [0.20, 0.75, 0.80, 1], [0.95, 0.45, 0.65, 1]]


def crowd():
    P = PAVE
    routes = [  # route points, in walking order; the walker starts on point 0
        [(-6.5, P, -122), (-6.5, P, -32)],                  # 0 west pavement, home end
        [(6.5, P, -100), (6.5, P, 30)],                      # 1 east pavement
        [(-6.5, P, -8), (-6.5, P, 38)],                      # 2 west pavement, mall end
        [(-60, P, -73.5), (-12, P, -73.5)],                  # 3 Oak Street
        [(12, P, -26.5), (60, P, -26.5)],                    # 4 Elm Street
        [(18, P, 56.5), (42, P, 56.5)],                      # 5 Mall Road by the parking area
        [(-10, 0, 59.5), (10, 0, 59.5), (10, 0, 63.5), (-10, 0, 63.5)],  # 6 round the plaza
        [(6.5, P, -134), (6.5, P, -92)],                     # 7 east pavement, home end
        [(-6.5, P, -93), (6.5, P, -93)],                     # 8 over the zebra crossing by Oak Street
        [(-3, 0, 43.5), (-3, 0, 60)],                        # 9 over Mall Road to the plaza
        [(-6, 0, 70), (-6, 0, 120), (6, 0, 120), (6, 0, 70)],  # 10 round the walkway
        [(7, 0, 118), (7, 0, 72), (-7, 0, 72), (-7, 0, 118)],  # 11 the other way round
        [(-8, 0, 82), (-8, 0, 118)],                         # 12 along the west shops
        [(8, 0, 118), (8, 0, 82)],                           # 13 along the east shops
        [(-15, 0, 125), (15, 0, 125)],                       # 14 through the food court
        [(-8, 0, 104), (-8, 0, 86)],                         # 15 window shopper (stops to look down)
        [(9, 0, 108), (9, 0, 96)],                           # 16 stops to talk
        [(-5, 0, 96), (5, 0, 96)],                           # 17 crosses the buggy lanes
    ]
    route_objs = []
    for i, pts in enumerate(routes):
        route_objs.append(obj(f"Route{i}", children=[obj(f"P{j}", list(p)) for j, p in enumerate(pts)]))
    walkers = []
    for i, pts in enumerate(routes):
        kind, anim = 0, None
        if i == 15:
            kind, anim = 2, 1
        if i == 16:
            kind, anim = 2, 2
        walkers.append(walker(f"walker{i}", f"Walker{i}", list(pts[0]), kind, i, SHIRTS[i % 8], anim))
    standing = [  # people who stand about: at the plaza, in the food court, by the cart bay
        ((-9.5, 0, 61), 90, 2), ((-8.3, 0, 61), -90, 2), ((-11, 0, 127.5), 90, 2), ((-9.8, 0, 127.5), -90, 2),
        ((-13.5, 0, 75.5), 0, 3), ((14, 0, 60.5), 180, 1),
    ]
    for k, (p, yaw, anim) in enumerate(standing):
        walkers.append(walker(f"stander{k}", f"Stander{k}", list(p), 1, 0, SHIRTS[(k + 3) % 8], anim, yaw))
    volumes = [
        obj("LookSpot", [-8, 1, 90], tag="PlayAnimation", components=[{"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 1]}]),
        obj("TalkSpot", [9, 1, 100], tag="PlayAnimation", components=[{"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 1]}]),
    ]
    return {"name": "Crowd", "children": [
        obj("Routes", id="routes", children=route_objs),
        obj("AnimationSpots", children=volumes),
        # The walkers' holder keeps the list of its walkers (the scene tool updateSaving).
        obj("Walkers", components=[{"type": "updateSaving"}], children=walkers)]}


def write(name, tree):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        f.write(dump(tree) + "\n")
    print("wrote", path)


def dump(value, indent=0):
    """JSON with one object per line where it fits, so builders read as one line each."""
    flat = json.dumps(value)
    if len(flat) + indent <= 118 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


if __name__ == "__main__":
    write("town", town())
    write("mall", mall())
    write("crowd", crowd())

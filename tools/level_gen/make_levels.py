#!/usr/bin/env python3
"""Writes everything that names a level from the level table (`LEVELS`, near the end of this file):
the level objects (assets/templates/levels.json), the level lists inside the scenes (the level
buttons of assets/scenes/Menus.json, the manager's levels and the switcher's companions in
assets/scenes/Gameplay.json, rewriting only those lists), the level count with the objective texts
and countdowns (src/state/level_table.h) and the facts the end-to-end routes play by
(tests/e2e/level_table.json). Each level is one row of the table, built by one of a few kinds (walk,
ride, shop, park, home); positions come from the world's named places in
assets/templates/world.json, so a level follows when the world moves a place. Rerun after editing
the table or the world, and commit what it writes:

    python3 tools/level_gen/make_levels.py [--out-dir DIR]
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "world_gen"))
from make_world import dump  # noqa: E402  one builder per line, as the world's files read

# --out-dir DIR writes the files under DIR instead of the repository (the generated files check).
OUT_DIR = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--out-dir" else None


def load_places():
    world = json.load(open(os.path.join(ROOT, "assets", "templates", "world.json")))
    places = {}

    def walk(node, prefix=""):
        for child in node.get("children", []):
            places[prefix + child["name"]] = (child.get("position", [0, 0, 0]), child.get("rotation", [0, 0, 0])[1])
            walk(child, prefix + child["name"] + "/")
    for child in world["children"]:
        if child.get("name") == "Places":
            walk(child)
    return places


PLACES = load_places()


def at(name, dx=0.0, dz=0.0, dy=0.0):
    p = PLACES[name][0]
    return [round(p[0] + dx, 3), round(p[1] + dy, 3), round(p[2] + dz, 3)]


def yaw_of(name):
    return PLACES[name][1]


def beside(pos, yaw, side, ahead=0.0):
    """A point `side` metres to the right (negative: left) of a pose and `ahead` metres in front."""
    r = math.radians(yaw)
    fx, fz = math.sin(r), math.cos(r)
    rx, rz = fz, -fx
    return [round(pos[0] + rx * side + fx * ahead, 3), pos[1], round(pos[2] + rz * side + fz * ahead, 3)]


SHIRTS = [[0.9, 0.3, 0.3, 1], [0.3, 0.7, 0.4, 1], [0.95, 0.8, 0.3, 1], [0.6, 0.4, 0.8, 1], [0.25, 0.45, 0.75, 1],
          [0.95, 0.55, 0.2, 1], [0.2, 0.75, 0.8, 1], [0.95, 0.45, 0.65, 1]]
GOODS = {"Grocery": [0.95, 0.35, 0.3, 1], "Fruit": [0.4, 0.8, 0.25, 1], "Bakery": [0.85, 0.6, 0.3, 1],
         "Drinks": [0.25, 0.55, 0.95, 1], "Household": [0.7, 0.7, 0.95, 1], "Clothes": [0.95, 0.45, 0.75, 1],
         "Toys": [0.98, 0.85, 0.2, 1], "Electronics": [0.3, 0.3, 0.35, 1]}


def shirt(k):
    return {"Hips/Spine": {"components": {"MeshRenderer": {"color": SHIRTS[k % len(SHIRTS)]}}}}


def trigger(size, centre=(0, 1, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "centre": list(centre), "size": list(size)}


def ring(colour, radius=2.0):
    return {"name": "Ring", "components": [
        {"type": "MeshRenderer", "shape": 2, "size": [radius, 0.04, radius], "center": [0, 0.05, 0], "color": colour, "lit": False}]}


def figure(fid, name, pos, yaw, state, k, active=True, **extra):
    o = {"template": "figure", "id": fid, "name": name, "position": pos, "rotation": [0, yaw, 0],
         "components": [{"type": "Animator", "entryState": state}], "overrides": shirt(k)}
    if not active:
        o["active"] = False
    o.update(extra)
    return o


class Level:
    """One level object under construction: its record's fields and its children."""

    def __init__(self, index):
        self.i = index
        self.record = {"type": "RovLevelParameters"}
        self.children = []

    def id(self, name):
        return "l%d_%s" % (self.i, name)

    def ref(self, name):
        return "#" + self.id(name)

    def add(self, obj):
        self.children.append(obj)
        return obj

    # --- the walking character --------------------------------------------------------------
    def character(self, pos, yaw, name="Player", bags=False):
        pos = [pos[0], round(max(pos[1], 0.15) + 0.05, 3), pos[2]]  # dropped onto the pavement, never into it
        self.add({"template": "character", "id": self.id("player"), "name": name, "position": pos, "rotation": [0, yaw, 0]})
        self.add({"id": self.id("playerPos"), "name": "PlayerPos", "position": pos, "rotation": [0, yaw, 0]})
        self.record.update({"_character": self.ref("player"), "_playerPos": self.ref("playerPos")})
        if bags:
            self.record["_playerHaveBags"] = True

    # --- the vehicle, its driver, passengers and boarding point ------------------------------
    def vehicle(self, kind, pos, yaw, name=None, passengers=3, driver_shown=False, board=True, kerb_side=False):
        template = {"taxi": "car", "buggy": "buggy", "bike": "motorbike"}[kind]
        vtype = 2 if kind == "bike" else 0
        name = name or {"taxi": "Taxi", "buggy": "MallTaxi", "bike": "Motorbike"}[kind]
        # Seated and driving figures fold down about a metre: heads show over the buggy's seats,
        # and stay under the taxi's roof.
        seat_y = {"taxi": 0.2, "buggy": 0.42, "bike": -0.15}[kind]
        if kind == "bike":
            driver_kids = [figure(self.id("rider"), "Rider", [0, seat_y, -0.1], 0, "driving", 4)]
        else:
            # Children 0 and 1 are the extra figures that ride beside the driver of "Car1".
            driver_kids = [figure(self.id("extra0"), "Extra0", [0.42, seat_y, 0.1], 0, "sitting", 6, active=False),
                           figure(self.id("extra1"), "Extra1", [0.42, seat_y, -1.0], 0, "sitting", 7, active=False),
                           figure(self.id("chauffeur"), "Chauffeur", [-0.42, seat_y, 0.1], 0, "driving", 2)]
        seats = [[-0.42, seat_y, -1.0], [0.42, seat_y, -1.0], [0.0, seat_y, -1.0], [0.42, seat_y, 0.1], [-0.42, seat_y, -1.0]]
        if kind == "bike":
            seats = [[0, seat_y, -0.55]] * 5
        pax = [figure(self.id("pax%d" % k), "Passenger%d" % k, seats[k], 0, "sitting", k + 1, active=False)
               for k in range(passengers)]
        handler = {"type": "RovCarTriggerHandler", "vehicleType": vtype, "driver": self.ref("driver"),
                   "_GameManager": "#gameManager", "sittingCharactersInBuggy": ["#" + p["id"] for p in pax]}
        v = {"template": template, "id": self.id("vehicle"), "name": name, "position": pos, "rotation": [0, yaw, 0],
             # The car and buggy templates bring their own keys and on-screen controls.
             "components": [handler] + ([{"type": "VehicleAxisInput"}] if kind == "bike" else []),
             "children": [{"id": self.id("driver"), "name": "Driver", "active": driver_shown, "children": driver_kids}] + pax}
        self.add(v)
        self.add({"id": self.id("carPos"), "name": "CarPos", "position": pos, "rotation": [0, yaw, 0]})
        self.record.update({"_vehicle": self.ref("vehicle"), "_carPos": self.ref("carPos")})
        if board:
            # The driver's door, or the kerb side where a street taxi takes its fare.
            side = (2.3 if kerb_side else -2.3) if kind != "bike" else -1.4
            self.add({"id": self.id("carPoint"), "name": "CarPoint", "tag": "CarPoint", "position": beside(pos, yaw, side),
                      "components": [trigger([1.6, 2, 1.6])], "children": [ring([0.2, 0.9, 1, 0.55], 1.6)]})
            self.record["_carPoint"] = self.ref("carPoint")
            # Prop 0 goes when the character gets on: a taxi sign by the kerb, the helmet on the seat.
            if kind == "bike":
                prop = {"id": self.id("helmet"), "name": "Helmet", "position": beside(pos, yaw, 0, -0.1), "children": [
                    {"name": "Shell", "position": [0, 1.05, 0], "components": [
                        {"type": "MeshRenderer", "shape": 3, "size": [0.3, 0.28, 0.34], "color": [0.95, 0.95, 0.95, 1]}]}]}
            else:
                prop = {"id": self.id("sign"), "name": "TaxiSign", "position": beside(pos, yaw, side * 1.45, 1.2), "children": [
                    {"name": "Pole", "components": [{"type": "MeshRenderer", "shape": 2, "size": [0.08, 2.2, 0.08], "center": [0, 1.1, 0],
                                                     "color": [0.3, 0.3, 0.32, 1]}]},
                    {"name": "Board", "components": [{"type": "MeshRenderer", "shape": 0, "size": [0.7, 0.45, 0.06], "center": [0, 2.3, 0],
                                                      "color": [0.98, 0.85, 0.15, 1], "lit": False}]}]}
            self.add(prop)
            self.record["_levelProps"] = ["#" + prop["id"]]

    # --- markers -------------------------------------------------------------------------------
    def destination(self, pos, driving=False, active=True):
        d = {"template": "destination_marker", "id": self.id("destination"), "name": "Destination", "position": pos}
        if driving:
            d["scale"] = [2.4, 1, 2.4]
        if not active:
            d["active"] = False
        self.add(d)
        self.record["_destination"] = self.ref("destination")

    def parking_bay(self, bay):
        self.add({"template": "parking_bay", "id": self.id("bay"), "name": "ParkingBay", "active": False,
                  "position": at("ParkingBays/" + bay), "rotation": [0, yaw_of("ParkingBays/" + bay), 0]})
        # The bay is what the taxi drives to: it shows when the character boards.
        self.record["_destination"] = self.ref("bay")

    def player_point(self, pos):
        self.add({"id": self.id("playerPoint"), "name": "PlayerPoint", "tag": "PlayerPoint", "position": pos,
                  "components": [trigger([4, 3, 4], (0, 1.5, 0))], "children": [ring([0.3, 1, 0.5, 0.5], 3.6)]})
        self.record["_playerPoint"] = self.ref("playerPoint")

    def mid_volume(self, pos):
        self.add({"id": self.id("meet"), "name": "MeetingPoint", "tag": "PlayIntermediateCutScene", "position": pos,
                  "components": [trigger([4, 3, 4], (0, 1.5, 0))], "children": [ring([1, 0.5, 0.9, 0.5], 3.6)]})

    # --- footprint trails ----------------------------------------------------------------------
    def trail(self, start, end, driving=False):
        key = "vehicleFootPrints" if driving else "playerFootPrints"
        # A pair of soles for walking, a wide bar across the lane for driving, in the way's yellow.
        colour = [1, 0.78, 0.15, 0.95]
        marks = ([{"type": "MeshRenderer", "shape": 0, "size": [1.4, 0.02, 0.45], "center": [0, 0.03, 0], "color": colour, "lit": False}]
                 if driving else
                 [{"type": "MeshRenderer", "shape": 0, "size": [0.2, 0.02, 0.36], "center": [side * 0.16, 0.03, z], "color": colour,
                   "lit": False} for side, z in ((-1, 0.0), (1, 0.45))])
        marks.append({"type": "MarkColour", "meaning": "way"})  # the way's colour in a colour-vision palette
        t = {"id": self.id(key), "name": "VehicleFootPrints" if driving else "PlayerFootPrints",
             "components": [
                 {"type": "footsteps_agent", "startPos": self.ref(key + "Start"), "endPos": self.ref(key + "End"),
                  "binFoots": self.ref(key + "Bin"), "footTemplate": self.ref(key + "Print"), "timeF": 0.25,
                  "listAgents": [self.ref(key + "Walker")]},
                 {"type": "TimedCall", "target": self.ref(key), "component": "footsteps_agent", "operation": "letsStart123",
                  "delay": 0.05}],
             "children": [
                 {"id": self.id(key + "Start"), "name": "Start", "position": start},
                 {"id": self.id(key + "End"), "name": "End", "position": end},
                 {"id": self.id(key + "Walker"), "name": "Walker", "active": False, "position": start,
                  "components": [{"type": "NavAgent", "speed": 9, "acceleration": 30, "angularSpeed": 720, "radius": 0.3}]},
                 {"id": self.id(key + "Bin"), "name": "Prints"},
                 {"id": self.id(key + "Print"), "name": "Print", "active": False, "components": marks}]}
        if driving:
            t["active"] = False  # shown when the character boards
        self.add(t)
        self.record["_" + key] = self.ref(key)

    # --- people who walk along or wait ---------------------------------------------------------
    def companion(self, name, start, end, k, anim=3):
        """A friend who walks with the player to `end` and waits there."""
        routes = {"id": self.id(name + "Route"), "name": name + "Route", "children": [
            {"name": "Way", "children": [{"name": "P0", "position": start}, {"name": "P1", "position": end}]}]}
        self.add(routes)
        self.add({"name": name + "Stop", "tag": "PlayAnimation", "position": end, "components": [trigger([3, 2, 3])]})
        w = {"template": "crowd_walker", "id": self.id(name), "name": name, "position": start,
             "components": [{"type": "EnvironmentCharactersBehaviourScript", "currentType": 2, "thirdAnimation": anim,
                             "pointz": self.ref(name + "Route"), "charNo": 0}],
             "overrides": dict(shirt(k), **{"": {"tag": "Untagged", "components": {"NavAgent": {"speed": 4.2}}}})}
        self.add(w)
        return "#" + w["id"]

    def busy_pavement(self, routes):
        holder = {"id": self.id("routes"), "name": "ExtraRoutes", "children": [
            {"name": "R%d" % k, "children": [{"name": "P%d" % j, "position": p} for j, p in enumerate(r)]} for k, r in enumerate(routes)]}
        self.add(holder)
        for k, r in enumerate(routes):
            self.add({"template": "crowd_walker", "id": self.id("busy%d" % k), "name": "Busy%d" % k, "position": r[0],
                      "components": [{"type": "EnvironmentCharactersBehaviourScript", "currentType": 0,
                                      "pointz": self.ref("routes"), "charNo": k}], "overrides": shirt(k + 2)})

    # --- shopping --------------------------------------------------------------------------------
    def shopping(self, stops):
        cart = at("CartPoint")
        self.add({"id": self.id("cartPoint"), "name": "CartPoint", "tag": "CartPoint", "position": cart,
                  "components": [trigger([1.8, 2, 1.8])], "children": [ring([0.2, 0.9, 1, 0.55], 1.8)]})
        self.add({"id": self.id("cart"), "name": "Cart", "position": cart, "rotation": [0, yaw_of("CartPoint"), 0], "children": [
            {"name": "Basket", "components": [{"type": "MeshRenderer", "shape": 0, "size": [0.6, 0.5, 0.8], "center": [0, 0.65, 0],
                                               "color": [0.75, 0.78, 0.8, 1]}]},
            {"name": "Handle", "components": [{"type": "MeshRenderer", "shape": 0, "size": [0.6, 0.04, 0.04], "center": [0, 1.1, -0.45],
                                               "color": [0.2, 0.2, 0.2, 1]}]}]})
        stop_refs, item_refs = [], []
        for k, goods in enumerate(stops):
            sid = self.id("stop%d" % k)
            self.add({"template": "shop_stop", "id": sid, "name": "ShopStop%d" % k, "position": at("ShopStops/" + goods),
                      "rotation": [0, yaw_of("ShopStops/" + goods), 0],
                      "overrides": {"Item": {"components": {"MeshRenderer": {"color": GOODS[goods]}}}}})
            iid = self.id("item%d" % k)
            self.add({"id": iid, "name": "InCart%d" % k, "active": False, "components": [
                {"type": "MeshRenderer", "shape": 0, "size": [0.22, 0.26, 0.18], "color": GOODS[goods]},
                {"type": "PositionTween", "enabled": False, "space": 1, "duration": 0.8, "easing": 2},
                {"type": "RotationTween", "enabled": False, "from": [0, 0, 0], "to": [0, 360, 0], "duration": 0.8}]})
            stop_refs.append("#" + sid)
            item_refs.append("#" + iid)
        self.record.update({"_cartPoint": self.ref("cartPoint"), "_cart": self.ref("cart"),
                            "_cartInHands": "#%s.cartInHands" % self.id("player"),
                            "_shoppingPoints": stop_refs, "_itemsInCart": item_refs})

    # --- cut-scenes ------------------------------------------------------------------------------
    def cut_scene(self, focus, cam_from, cam_to, people, seconds=5, mid=False, extras=()):
        key = "midCut" if mid else "cut"
        kids = [{"id": self.id(key + "Focus"), "name": "Focus", "position": focus},
                {"name": "Camera", "position": cam_from, "components": [
                    {"type": "Camera", "depth": 5, "farClipPlane": 600, "backgroundColor": [0.55, 0.78, 0.95, 1]},
                    {"type": "PositionTween", "space": 1, "from": cam_from, "to": cam_to, "duration": seconds, "easing": 3},
                    {"type": "CameraScript", "target": self.ref(key + "Focus")}]}]
        for n, (pos, yaw, state, k) in enumerate(people):
            kids.append(figure(self.id("%sFig%d" % (key, n)), "Figure%d" % n, pos, yaw, state, k))
        kids.extend(extras)
        self.add({"id": self.id(key), "name": "IntermediateCutScene" if mid else "CutScene", "active": False, "children": kids})
        if mid:
            self.record.update({"_intermediateCutScene": self.ref(key), "_intermediateCutSceneTime": seconds})
        else:
            self.record.update({"_haveCutScene": True, "_cutScene": self.ref(key), "cutSceneTime": seconds})

    def walking_up(self, key, start, mark, k, state="talking"):
        """A cut-scene figure who walks from `start` up to `mark` and stops there to play `state`: the
        walk is a delayed destination for its agent, the stop its CutSceneEnemyTriggerHandler meeting
        the mark's "PlayAnimation" volume. Untagged, so no vehicle or walker takes it for the crowd."""
        fid, mid = self.id(key + "Walker"), self.id(key + "Mark")
        yaw = round(math.degrees(math.atan2(mark[0] - start[0], mark[2] - start[2])), 1)
        walker = {"template": "walker", "id": fid, "name": "WalkingUp", "position": start, "rotation": [0, yaw, 0],
                  "components": [{"type": "CutSceneEnemyTriggerHandler", "_Animation": state},
                                 {"type": "TimedCall", "target": "#" + fid, "component": "NavAgent",
                                  "operation": "setDestinationTo", "argument": "#" + mid, "delay": 0.05}],
                  "overrides": dict(shirt(k), **{"": {"tag": "Untagged", "components": {"NavAgent": {"speed": 1.6}}}})}
        return [walker, {"id": mid, "name": "Mark", "tag": "PlayAnimation", "position": mark,
                         "components": [trigger([1.2, 2, 1.2])]}]

    def build(self):
        return {"id": "level%d" % self.i, "name": "Level%d" % self.i, "active": False,
                "components": [self.record], "children": self.children}


# --- the places the levels use -------------------------------------------------------------------
ENTRANCE = at("MallEntrance", dz=-3.0)           # on the plaza, before the glass doors
PLAZA_KERB = [-9.0, 0.0, 52.5]                   # Mall Road's north lane by the plaza, heading east
STREET_TAXI = at("StreetStart")                  # Main Street, heading north
PARKING_OUT = at("ParkingEntry")                 # just inside the car park, heading out (south)
HOME_KERB = at("HomeKerb")
BUGGY = at("BuggyStart")
GET_OUT = [-2.0, 0.0, 108.0]                     # on the buggy's way up the walkway
WAITING = [-6.0, 0.0, 124.0]                     # where the person waits in the food court
FOOD_COURT = at("FoodCourt", dz=1.0)             # in the food court's aisle, past its front (z 122)
MALL_DOORS_IN = at("MallEntrance", dz=2.0)       # in the lobby, through the glass doors
MEETING = at("MallInside", dx=-5.0, dz=-2.0)     # in the lobby, clear of the buggy's lanes
SHOPS = [-2.0, 0.0, 95.0]                        # on the buggy's lane between the fruit and clothes shops


def walk_from_home(lv, name="Player", friend=None, trail=False):
    start = at("HomeGate")
    lv.character(start, 90, name)
    lv.destination(ENTRANCE)
    if trail:
        lv.trail(start, ENTRANCE)
    if friend:
        return lv.companion(friend, beside(start, 90, 1.2), beside(ENTRANCE, 0, 1.6), 5)
    return None


def entrance_cut(lv, people, extras=()):
    e = ENTRANCE
    lv.cut_scene([e[0], 1.2, e[2] + 1.5], [e[0] - 9, 6, e[2] - 10], [e[0] + 5, 3, e[2] - 6], people, extras=extras)


def home_cut(lv, with_bags=False):
    h, g = at("Home"), at("HomeGate")
    people = [(beside(g, 90, -0.8), 90, "talking", 3), (beside(g, 90, 0.8), -90, "talking", 6)]
    extras = []
    if with_bags:
        extras.append({"name": "BagsOnThePath", "position": beside(g, 90, 0, 1.0), "components": [
            {"type": "MeshRenderer", "shape": 0, "size": [0.3, 0.35, 0.18], "center": [0, 0.18, 0], "color": [0.95, 0.55, 0.2, 1]}]})
    lv.cut_scene([g[0], 1.2, g[2]], [HOME_KERB[0] + 4, 5, HOME_KERB[2] - 9], [g[0] + 3, 2.4, g[2] - 4], people, extras=extras)


def ride_buggy(lv, name, dest=None, get_out=False):
    lv.character(at("MallInside", dx=-5.5, dz=-1.0), 90, name)
    lv.vehicle("buggy", BUGGY, 0, name="Car1", passengers=5)
    if get_out:
        lv.player_point(GET_OUT)
        lv.add(figure(lv.id("waiting"), "WaitingPerson", WAITING, 180, "talking", 7))
        lv.destination(beside(WAITING, 180, 0, 1.6), active=False)
    else:
        lv.destination(dest, driving=True, active=False)


def taxi_into_mall(lv, name, trail=False):
    pos = STREET_TAXI
    lv.character(beside(pos, 0, 4.0, -6.0), -30, name)
    lv.vehicle("taxi", pos, 0, name="Car1" if name == "Player3" else "Taxi", passengers=5, kerb_side=True)
    # "enter into the shopping mall": the taxi drives through the open doorway into the lobby.
    lv.destination(MALL_DOORS_IN, driving=True, active=False)
    if trail:
        lv.trail(beside(pos, 0, 0, 3), MALL_DOORS_IN, driving=True)


def taxi_to_parking(lv, bay):
    lv.character(at("MallEntrance", dz=-2.0), 180, bags=True)
    lv.vehicle("taxi", PLAZA_KERB, 90)
    lv.parking_bay(bay)


def drive_home(lv, kind, bags, trail=False):
    pos = PARKING_OUT
    lv.character(beside(pos, 180, -4.0, 2.0), 180, bags=bags)
    lv.vehicle(kind, pos, 180)
    lv.destination(HOME_KERB, driving=True, active=False)
    if trail:
        lv.trail(beside(pos, 180, 0, 3), HOME_KERB, driving=True)
    home_cut(lv, with_bags=bags)


def meet_then_drive(lv, dest):
    """The person waits in the mall's lobby: the player walks in from town, they meet, and the two
    ride on in the mall taxi to `dest`."""
    start = [-6.5, 0.15, -8.0]
    lv.character(start, 0)
    meet = MEETING
    lv.mid_volume(meet)
    lv.vehicle("buggy", BUGGY, 0, driver_shown=True, board=False)
    lv.destination(dest, driving=True, active=False)
    # The person comes over from the walkway and stops in front of the player to talk; the camera
    # stays inside the hall, between the cart bay and the shops.
    lv.cut_scene([meet[0], 1.2, meet[2]], [meet[0] - 7, 4.5, meet[2] + 6], [meet[0] - 3, 2.2, meet[2] + 3.5], [],
                 seconds=4, mid=True, extras=lv.walking_up("midCut", beside(meet, 0, 3.5, 3.2), beside(meet, 0, 0.9, 0.6), 7))


def shop(lv, stops):
    lv.character(at("MallInside", dx=-4.0, dz=-1.0), -90)
    lv.shopping(stops)
    lv.destination(at("Checkout", dz=-2.0), active=False)


DECORATIONS = [
    {"name": "Decorations", "children": [
        {"name": "EveTree", "position": [6, 0, 62], "children": [
            {"name": "Cone", "components": [{"type": "MeshRenderer", "shape": 4, "size": [1.8, 3.4, 1.8], "center": [0, 1.7, 0],
                                             "color": [0.15, 0.6, 0.3, 1]}]},
            {"name": "Star", "position": [0, 3.7, 0], "components": [
                {"type": "MeshRenderer", "shape": 0, "size": [0.5, 0.5, 0.12], "color": [1, 0.85, 0.1, 1], "lit": False},
                {"type": "RotationTween", "from": [0, 0, 0], "to": [0, 360, 0], "duration": 2, "loop": 1}]}]},
        {"name": "Balloons", "position": [-6, 0, 62], "children": [
            {"name": "B%d" % k, "position": [k * 0.7 - 1.4, 2.5 + (k % 2) * 0.5, 0], "components": [
                {"type": "MeshRenderer", "shape": 3, "size": [0.5, 0.6, 0.5], "color": SHIRTS[k]},
                {"type": "PositionTween", "from": [k * 0.7 - 1.4, 2.4, 0], "to": [k * 0.7 - 1.4, 2.9 + (k % 2) * 0.4, 0],
                 "duration": 1.2 + 0.1 * k, "loop": 2, "easing": 3}]} for k in range(5)]},
        {"name": "Banner", "position": [0, 5.2, 64.6], "components": [
            {"type": "MeshRenderer", "shape": 0, "size": [10, 0.9, 0.1], "color": [0.9, 0.2, 0.35, 1], "lit": False}]}]}]


# --- the kinds of level: each builds one level object from its row's arguments and returns the
# friends who walk along (the switcher's `currentCharacters`) ------------------------------------
def walk_together(lv, friend, people):
    """From home to the mall with a friend or colleague, a footprint trail and the entrance cut-scene;
    `people` stand at the entrance as (side, ahead, yaw, animation, shirt)."""
    companion = walk_from_home(lv, friend=friend, trail=True)
    entrance_cut(lv, [(beside(ENTRANCE, 0, side, ahead), yaw, state, k) for side, ahead, yaw, state, k in people])
    return [companion]


def walk_alone(lv, people=None, decorations=False, busy=None):
    """From home to the mall alone: an entrance cut-scene (with the new-eve decorations), or busy pavements."""
    walk_from_home(lv)
    if people:
        entrance_cut(lv, [(beside(ENTRANCE, 0, side, ahead), yaw, state, k) for side, ahead, yaw, state, k in people],
                     extras=DECORATIONS if decorations else ())
    if busy:
        lv.busy_pavement(busy)
    return []


def meet(lv, dest):
    meet_then_drive(lv, dest)
    return []


def mall_taxi(lv, name, dest=None, get_out=False):
    ride_buggy(lv, name, dest=dest, get_out=get_out)
    return []


def street_taxi(lv, name, trail=False):
    taxi_into_mall(lv, name, trail=trail)
    return []


def colleague_taxi(lv):
    """The colleague points at a taxi on Main Street that takes the two into the shopping mall, as
    the objective says: through the open doorway to the lobby, as the street taxis of 11 and 16 do."""
    pos = [2.5, 0.0, -30.0]
    lv.character(beside(pos, 0, 4.0, -8.0), 0)
    colleague = "#" + lv.add(figure(lv.id("colleague"), "Colleague", beside(pos, 0, 4.2, -4.0), -90, "aim", 5))["id"]
    lv.vehicle("taxi", pos, 0, passengers=3, kerb_side=True)
    lv.destination(MALL_DOORS_IN, driving=True, active=False)
    lv.trail(beside(pos, 0, 0, 3), MALL_DOORS_IN, driving=True)
    return [colleague]


def shopping(lv, stops):
    shop(lv, stops)
    return []


def to_parking(lv, bay):
    taxi_to_parking(lv, bay)
    return []


def home(lv, vehicle, bags=False, trail=False):
    drive_home(lv, vehicle, bags=bags, trail=trail)
    return []


BUSY_PAVEMENTS = [[[-6.5, 0.15, -120], [-6.5, 0.15, -20]], [[-6.5, 0.15, -60], [-6.5, 0.15, 30]],
                  [[6.5, 0.15, -110], [6.5, 0.15, 20]], [[-6.5, 0.15, 35], [-6.5, 0.15, -50]]]
SHOPPING = "Get a shopping cart and purchase grocery for your home."
DRIVE_HOME = "Now drive back to your home."
INTO_MALL = "Now take a taxi and enter into the shopping mall."
BACK_TO_PARKING = "You have done your shopping, now take a taxi to go back to the parking area."
SECONDS = 500  # every level's countdown

# --- the level table: one row a level, in play order: the objective dialog's text, the kind and its
# arguments. A new level is a new row; then rerun this script. ---------------------------------------
LEVELS = [
    ("Go to the shopping mall with your friend.", walk_together,
     dict(friend="Friend", people=[(-2.5, 1.5, 180, "talking", 1), (2.5, 1.5, 180, "talking", 4)])),
    ("Get Ride on the shopping mall taxi.", mall_taxi, dict(name="Player1", dest=FOOD_COURT)),
    (SHOPPING, shopping, dict(stops=["Grocery", "Fruit", "Bakery"])),
    ("Now take a taxi and go to the parking area.", to_parking, dict(bay="Bay3")),
    (DRIVE_HOME, home, dict(vehicle="taxi", trail=True)),
    ("You have to meet a person in the shopping mall, go there.", meet, dict(dest=FOOD_COURT)),
    ("Go to the taxi to get to the point where the person is waiting.", mall_taxi, dict(name="Player2", get_out=True)),
    (SHOPPING, shopping, dict(stops=["Fruit", "Drinks", "Household", "Clothes"])),
    ("Take a taxi to go to the parking area.", to_parking, dict(bay="Bay4")),
    (DRIVE_HOME, home, dict(vehicle="bike", bags=True)),
    ("New eve is coming, go to the shopping mall to buy something for the event.", walk_alone,
     dict(people=[(-1.5, 2.0, 180, "talking", 2), (1.5, 2.0, 180, "idle", 3)], decorations=True)),
    (INTO_MALL, street_taxi, dict(name="Player3")),
    (SHOPPING, shopping, dict(stops=["Grocery", "Bakery", "Drinks", "Toys", "Electronics"])),
    (BACK_TO_PARKING, to_parking, dict(bay="Bay10")),
    ("Now take your stuff back to your home.", home, dict(vehicle="taxi", bags=True)),
    ("Go to the shopping mall.", walk_alone, dict(busy=BUSY_PAVEMENTS)),
    (INTO_MALL, street_taxi, dict(name="Player4", trail=True)),
    (SHOPPING, shopping, dict(stops=["Bakery", "Household", "Toys"])),
    (BACK_TO_PARKING, to_parking, dict(bay="Bay12")),
    (DRIVE_HOME, home, dict(vehicle="bike")),
    ("Your friend is waiting for you in the mall, go there and do some shopping.", meet, dict(dest=SHOPS)),
    ("Now take a mall taxi to get to your friend.", mall_taxi, dict(name="Player5", get_out=True)),
    (SHOPPING, shopping, dict(stops=["Grocery", "Drinks", "Clothes", "Electronics"])),
    ("Shopping has been done, now take a taxi to get back to the parking area.", to_parking, dict(bay="Bay3")),
    (DRIVE_HOME, home, dict(vehicle="taxi")),
    ("Go to the shopping mall with your colleague.", walk_together,
     dict(friend="Colleague", people=[(-2.5, 1.5, 180, "talking", 0)])),
    ("Go To The Taxi Where Your Colleague Want To Go In Shopping Mall.", colleague_taxi, dict()),
]
# The switcher leaves the last of its `currentCharacters` alone: the person level 5 meets stands
# there, after the friends who walk along.
UNSWITCHED_CHARACTER = "#l5_midCutWalker"


def levels():
    """The level objects, and the friends who walk along, from the table."""
    built, companions = [], []
    for i, (_, kind, arguments) in enumerate(LEVELS):
        lv = Level(i)
        companions += kind(lv, **arguments)
        built.append(lv)
    return built, companions


# --- the files made from the table ----------------------------------------------------------------
def matching_bracket(text, start):
    """The index of the bracket closing the one at `start`, skipping strings."""
    depth, k, in_string = 0, start, False
    while k < len(text):
        c = text[k]
        if in_string:
            if c == "\\":
                k += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c in "[{":
            depth += 1
        elif c in "]}":
            depth -= 1
            if depth == 0:
                return k
        k += 1
    raise ValueError("unbalanced brackets after %d" % start)


def replace_list(text, anchor, items, one_line=False):
    """Rewrites the JSON list that follows `anchor` in a hand-edited scene, and nothing else there:
    one item a line, indented two more than the anchor's line, or all on the anchor's line."""
    at_anchor = text.index(anchor)
    opening = text.index("[", at_anchor + len(anchor) - 1)
    closing = matching_bracket(text, opening)
    if one_line:
        body = ", ".join(items)
    else:
        line_start = text.rfind("\n", 0, at_anchor) + 1
        indent = " " * (len(text[line_start:]) - len(text[line_start:].lstrip(" ")))
        inner = indent + "  "
        body = "\n" + ",\n".join(inner + item.replace("\n", "\n" + inner) for item in items) + "\n" + indent
    return text[:opening + 1] + body + text[closing:]


# The level selection has room for three rows of buttons between its heading and the Back button:
# the rows grow wider as levels are added, centred on the screen.
BUTTON_ROWS, BUTTON_STEP_X, BUTTON_STEP_Y, TOP_ROW_Y = 3, 118, 112, 372


def level_button(i):
    """The level selection's button for level `i`: left to right, top to bottom."""
    columns = -(-len(LEVELS) // BUTTON_ROWS)
    x = round((i % columns - (columns - 1) / 2) * BUTTON_STEP_X)
    y = TOP_ROW_Y - BUTTON_STEP_Y * (i // columns)
    return """{
  "template": "level_button",
  "id": "level%(i)d",
  "name": "Level%(n)d",
  "tag": "%(i)d",
  "overrides": {
    "": {
      "components": {
        "UiRect": {"anchoredPosition": [%(x)d, %(y)d], "sizeDelta": [100, 100]},
        "UiButton": {
          "clickTargets": ["#levelSelection"],
          "clickObjects": ["#level%(i)d"]
        }
      }
    }
  }
}""" % {"i": i, "n": i + 1, "x": x, "y": y}


def menus_scene(text):
    return replace_list(text, '"id": "levelButtons",', [level_button(i) for i in range(len(LEVELS))])


def gameplay_scene(text, companions):
    text = replace_list(text, '"_levelsParms": [', ['"#levels.level%d"' % i for i in range(len(LEVELS))])
    # Inside the levels template a friend is "#l0_Friend"; the scene reaches it through the instance.
    characters = ['"#levels.%s"' % c[1:] for c in companions + [UNSWITCHED_CHARACTER]]
    return replace_list(text, '"currentCharacters": [', characters, one_line=True)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def level_table_header():
    lines = ["// The level count, objective texts and countdowns, written by tools/level_gen/make_levels.py",
             "// from its level table: edit the table and rerun the script, not this file.",
             "#pragma once", "", "#include <array>", "",
             "inline constexpr int kLevelCount = %d;" % len(LEVELS), "",
             "inline constexpr std::array<const char*, kLevelCount> kLevelObjectives = {"]
    lines += ["    %s," % cpp_string(objective) for objective, _, _ in LEVELS]
    lines += ["};", "", "// Whole seconds, before the game's time scale.",
              "inline constexpr std::array<int, kLevelCount> kLevelSeconds = {"]
    lines += ["    %d," % SECONDS for _ in LEVELS]
    lines += ["};", ""]
    return "\n".join(lines)


def route_facts():
    """What the end-to-end routes need to know of each level, so they never copy the table."""
    rows = []
    for objective, kind, arguments in LEVELS:
        row = {"kind": kind.__name__}
        row.update({k: v for k, v in arguments.items() if k in ("stops", "bay", "vehicle", "get_out", "name")})
        rows.append(row)
    return '{"count": %d, "levels": [\n%s\n]}\n' % (len(LEVELS), ",\n".join(" " + json.dumps(row) for row in rows))


# Every file the table makes, by its path in the repository. The scenes are hand-edited: only
# their level lists are rewritten, from the committed scene.
LEVELS_FILE = "assets/templates/levels.json"
MENUS = "assets/scenes/Menus.json"
GAMEPLAY = "assets/scenes/Gameplay.json"
HEADER = "src/state/level_table.h"
ROUTE_FACTS = "tests/e2e/level_table.json"
OUTPUTS = [LEVELS_FILE, MENUS, GAMEPLAY, HEADER, ROUTE_FACTS]


def made_files():
    built, companions = levels()
    tree = {"name": "Levels", "id": "self", "children": [lv.build() for lv in built]}

    def scene(path):
        with open(os.path.join(ROOT, path)) as f:
            return f.read()
    return {LEVELS_FILE: dump(tree) + "\n",
            MENUS: menus_scene(scene(MENUS)),
            GAMEPLAY: gameplay_scene(scene(GAMEPLAY), companions),
            HEADER: level_table_header(),
            ROUTE_FACTS: route_facts()}


def main():
    out_dir = OUT_DIR or ROOT
    for path, text in made_files().items():
        target = os.path.join(out_dir, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as f:
            f.write(text)
        print("wrote", os.path.relpath(target))


if __name__ == "__main__":
    main()

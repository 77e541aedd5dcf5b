# Path queries (Navigation.get_simple_path) between fixed random points on the baked floor.
#
# Reads the mesh the editor baked (addons/peer_navbake). The 256 start and end pairs are drawn
# as Detour's random points are on our side: a polygon picked by area, then a point uniform over
# it, from a seeded generator, so both sides ask the same kind of question of the same floor.
extends SceneTree

const Peer = preload("res://peer.gd")

const MESH = "res://floor_navmesh.tres"
const PAIRS = 256
const SEED = 1
const WARMUP_ROUNDS = 1
const ROUNDS = 8

var rng = RandomNumberGenerator.new()
var triangles = []   # [a, b, c] in world space, one entry per fan triangle of every polygon
var cumulative = []  # running total of triangle areas, for picking one by area

func _init():
	var nm = load(MESH)
	if nm == null or nm.get_polygon_count() == 0:
		printerr("nav_paths: no baked mesh at ", MESH)
		quit(1)
		return
	var nav = Navigation.new()
	root.add_child(nav)
	nav.navmesh_add(nm, Transform.IDENTITY)
	_index(nm)
	rng.seed = SEED
	var pairs = []
	for i in PAIRS:
		pairs.append([_random_point(), _random_point()])

	var samples = []
	var corners = 0
	var missing = 0
	for round_index in WARMUP_ROUNDS + ROUNDS:
		for p in pairs:
			var t0 = OS.get_ticks_usec()
			var path = nav.get_simple_path(p[0], p[1], true)
			var t1 = OS.get_ticks_usec()
			if round_index >= WARMUP_ROUNDS:
				samples.append(t1 - t0)
				corners += path.size()
				if path.size() == 0:
					missing += 1
	Peer.report("path_query", samples, {
		"pairs": PAIRS,
		"polygons": nm.get_polygon_count(),
		# Godot 3.2 also returns a point where a path crosses each polygon edge, so this counts
		# more than the turns of the path.
		"points_per_path": float(corners) / samples.size(),
		"no_path": missing,
	})
	quit()

func _index(nm):
	var v = nm.get_vertices()
	var total = 0.0
	for p in nm.get_polygon_count():
		var poly = nm.get_polygon(p)
		for k in range(1, poly.size() - 1):
			var a = v[poly[0]]
			var b = v[poly[k]]
			var c = v[poly[k + 1]]
			total += (b - a).cross(c - a).length() * 0.5
			triangles.append([a, b, c])
			cumulative.append(total)

func _random_point():
	var pick = rng.randf() * cumulative[cumulative.size() - 1]
	var lo = 0
	var hi = cumulative.size() - 1
	while lo < hi:
		var mid = (lo + hi) / 2
		if cumulative[mid] < pick:
			lo = mid + 1
		else:
			hi = mid
	var t = triangles[lo]
	var s = rng.randf()
	var r = rng.randf()
	if s + r > 1.0:
		s = 1.0 - s
		r = 1.0 - r
	return t[0] + (t[1] - t[0]) * s + (t[2] - t[0]) * r

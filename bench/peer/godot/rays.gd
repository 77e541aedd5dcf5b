# 1,000 ray casts (PhysicsDirectSpaceState.intersect_ray) into a floor with 200 boxes on it.
#
# The casts run in _iteration, the physics frame, after the world has stepped once so the boxes
# are in the broadphase. GDScript's cost of the loop and of one engine call per ray is measured
# in the same frame with a call that does no work (get_instance_id) and taken off.
extends SceneTree

const Peer = preload("res://peer.gd")

const RAYS = 1000
const BOXES = 200
const COLUMNS = 20            # boxes as in boxes.gd: a 20 x 10 grid, 1.5 m apart, resting
const SPACING = 1.5
const FLOOR_SIZE = 100.0
const RAY_AREA = 30.0         # ray origins spread over a 30 x 30 m square above the boxes
const RAY_HEIGHT = 5.0
const RAY_LENGTH = 20.0
const SEED = 1
const WARMUP_FRAMES = 10
const FRAMES = 300

var frame = 0
var rays = []
var samples = []
var overheads = []
var hits = 0

func _init():
	OS.low_processor_usage_mode_sleep_usec = 0
	Peer.add_floor(root, FLOOR_SIZE, FLOOR_SIZE)
	var rows = BOXES / COLUMNS
	for i in BOXES:
		var body = StaticBody.new()
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		box.extents = Vector3(0.5, 0.5, 0.5)
		shape.shape = box
		body.add_child(shape)
		var x = (float(i % COLUMNS) - (COLUMNS - 1) * 0.5) * SPACING
		var z = (float(i / COLUMNS) - (rows - 1) * 0.5) * SPACING
		body.translation = Vector3(x, 0.5, z)
		root.add_child(body)
	# Fixed rays: downward and slanted, from seeded points.
	var rng = RandomNumberGenerator.new()
	rng.seed = SEED
	for i in RAYS:
		var from = Vector3(rng.randf_range(-0.5, 0.5) * RAY_AREA, RAY_HEIGHT, rng.randf_range(-0.5, 0.5) * RAY_AREA)
		var dir = Vector3(rng.randf_range(-0.5, 0.5), -1.0, rng.randf_range(-0.5, 0.5)).normalized()
		rays.append([from, from + dir * RAY_LENGTH])

func _iteration(_delta):
	frame += 1
	if frame <= WARMUP_FRAMES:
		return false
	var space = root.get_world().direct_space_state
	var t0 = OS.get_ticks_usec()
	var frame_hits = 0
	for r in rays:
		if not space.intersect_ray(r[0], r[1]).empty():
			frame_hits += 1
	var t1 = OS.get_ticks_usec()
	for r in rays:
		if space.get_instance_id() == 0:
			frame_hits += 0
	var t2 = OS.get_ticks_usec()
	samples.append(t1 - t0)
	overheads.append(t2 - t1)
	hits = frame_hits
	if samples.size() == FRAMES:
		overheads.sort()
		var loop = overheads[overheads.size() / 2]
		var casts = []
		for s in samples:
			casts.append(max(0.0, s - loop))
		Peer.report("ray_casts_1000", casts, {"script_loop_us": loop, "rays": RAYS, "hits": hits})
		quit()
	return false

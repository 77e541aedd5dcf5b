# 1,000 ray casts (PhysicsDirectSpaceState.intersect_ray) into a cluttered scene, as
# bench_physics' BM_RayCasts1000: a 200 m floor and 500 static 1.5 m boxes, rays 50 m long from
# 1.5 m up. The boxes and rays come from the same seeded generator as ours (std::mt19937, seed 7),
# drawn in the same order, so both sides cast the same rays at the same boxes.
#
# The casts run in _iteration, the physics frame, after the world has stepped once so the boxes
# are in the broadphase. GDScript's cost of the loop and of one engine call per ray is measured
# in the same frame with a call that does no work (get_instance_id) and taken off.
extends SceneTree

const Peer = preload("res://peer.gd")
const MT19937 = preload("res://mt19937.gd")

const SEED = 7
const CLUTTER = 500
const RAYS = 1000
const RAY_LENGTH = 50.0
const FLOOR_SIZE = 200.0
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
	var random = MT19937.new(SEED)
	for i in CLUTTER:
		var x = random.uniform(-50.0, 50.0)
		var y = random.uniform(0.5, 4.0)
		var z = random.uniform(-50.0, 50.0)
		var body = StaticBody.new()
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		box.extents = Vector3.ONE * 0.75
		shape.shape = box
		body.add_child(shape)
		body.translation = Vector3(x, y, z)
		root.add_child(body)
	for i in RAYS:
		# Ours builds the direction as vec3(turn(), turn() * 0.3f, turn()); GCC draws those
		# arguments last to first, so z comes first here.
		var dz = random.uniform(-1.0, 1.0)
		var dy = random.uniform(-1.0, 1.0) * 0.3
		var dx = random.uniform(-1.0, 1.0)
		var d = Vector3(dx, dy, dz)
		var x = random.uniform(-50.0, 50.0)
		var z = random.uniform(-50.0, 50.0)
		d = d.normalized() if d.length() > 0.01 else Vector3(1, 0, 0)
		var from = Vector3(x, 1.5, z)
		rays.append([from, from + d * RAY_LENGTH])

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
		Peer.report("ray_casts_1000", casts, {"script_loop_us": loop, "hits": hits})
		quit()
	return false

# 100 capsule characters (KinematicBody, CapsuleShape) each moved once a frame with
# move_and_slide on the floor: the time of the 100 moves of one frame.
#
# The moves run in _iteration, Godot's physics-frame callback, where move_and_slide belongs.
# GDScript's cost of looping over 100 nodes and calling into the engine is measured in the same
# frame with a call that does no work (is_on_floor) and taken off, leaving the engine's moves.
extends SceneTree

const Peer = preload("res://peer.gd")

const CAPSULES = 100
const COLUMNS = 10            # a 10 x 10 grid, 3 m apart
const SPACING = 3.0
const RADIUS = 0.4
const HEIGHT = 1.8            # end to end; Godot's CapsuleShape.height is the part between the caps
const SPEED = 2.0             # m/s along the floor
const GRAVITY = 9.81
const TURN_FRAMES = 120       # each walker turns back every 2 s, so the crowd stays on the floor
const FLOOR_SIZE = 100.0
const WARMUP_FRAMES = 60
const FRAMES = 600

var frame = 0
var bodies = []
var velocities = []
var samples = []
var overheads = []

func _init():
	OS.low_processor_usage_mode_sleep_usec = 0
	Peer.add_floor(root, FLOOR_SIZE, FLOOR_SIZE)
	var rows = CAPSULES / COLUMNS
	for i in CAPSULES:
		var body = KinematicBody.new()
		var shape = CollisionShape.new()
		var capsule = CapsuleShape.new()
		capsule.radius = RADIUS
		capsule.height = HEIGHT - 2.0 * RADIUS
		shape.shape = capsule
		shape.rotation_degrees = Vector3(90, 0, 0)   # Godot's capsule lies along z; stand it up
		body.add_child(shape)
		var x = (float(i % COLUMNS) - (COLUMNS - 1) * 0.5) * SPACING
		var z = (float(i / COLUMNS) - (rows - 1) * 0.5) * SPACING
		body.translation = Vector3(x, HEIGHT * 0.5 + 0.01, z)
		root.add_child(body)
		bodies.append(body)
		var heading = TAU * float(i) / CAPSULES
		velocities.append(Vector3(cos(heading), 0, sin(heading)) * SPEED)

func _iteration(delta):
	frame += 1
	if frame % TURN_FRAMES == 0:
		for i in CAPSULES:
			velocities[i] = Vector3(-velocities[i].x, velocities[i].y, -velocities[i].z)
	var t0 = OS.get_ticks_usec()
	for i in CAPSULES:
		var v = velocities[i]
		v.y -= GRAVITY * delta
		velocities[i] = bodies[i].move_and_slide(v, Vector3.UP)
	var t1 = OS.get_ticks_usec()
	for i in CAPSULES:
		var v = velocities[i]
		v.y -= 0.0
		velocities[i] = v if bodies[i].is_on_floor() else v
	var t2 = OS.get_ticks_usec()
	if frame > WARMUP_FRAMES:
		samples.append(t1 - t0)
		overheads.append(t2 - t1)
		if samples.size() == FRAMES:
			_finish()
	return false

func _finish():
	overheads.sort()
	var loop = overheads[overheads.size() / 2]
	var moves = []
	for s in samples:
		moves.append(max(0.0, s - loop))
	var on_floor = 0
	for b in bodies:
		if b.is_on_floor():
			on_floor += 1
	Peer.report("capsule_moves_100", moves, {"script_loop_us": loop, "capsules": CAPSULES, "on_floor": on_floor})
	quit()

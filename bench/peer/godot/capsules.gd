# 100 capsule characters (KinematicBody, CapsuleShape) each moved once with move_and_slide: the
# time of the 100 moves of one frame, as bench_physics' BM_CapsuleMoves100: a 200 m floor with 40
# pillars, capsules 0.5 m in radius and 2 m tall in a 10 x 10 grid, all walking at 2 m/s along a
# slow circle, with gravity, 50 steps a second.
#
# The moves run in _iteration, Godot's physics-frame callback, where move_and_slide belongs.
# GDScript's cost of looping over 100 nodes and calling into the engine is measured in the same
# frame with a call that does no work (is_on_floor) and taken off, leaving the engine's moves.
extends SceneTree

const Peer = preload("res://peer.gd")

const STEPS_PER_SECOND = 50
const CAPSULES = 100
const RADIUS = 0.5
const HEIGHT = 2.0            # end to end; Godot's CapsuleShape.height is the part between the caps
const SPEED = 2.0             # m/s along the floor
const GRAVITY = 9.81
const FLOOR_SIZE = 200.0
const WARMUP_FRAMES = 10
const FRAMES = 1000

var frame = 0
var bodies = []
var fall = []                 # each walker's vertical speed, carried from move to move
var samples = []
var overheads = []

func _init():
	Engine.iterations_per_second = STEPS_PER_SECOND
	OS.low_processor_usage_mode_sleep_usec = 0
	Peer.add_floor(root, FLOOR_SIZE, FLOOR_SIZE)
	for i in 40:
		var pillar = StaticBody.new()
		var ps = CollisionShape.new()
		var pbox = BoxShape.new()
		pbox.extents = Vector3(0.5, 1.0, 0.5)
		ps.shape = pbox
		pillar.add_child(ps)
		pillar.translation = Vector3(float(i % 8) * 6.0 - 24.0, 1.0, float(i / 8) * 6.0 - 12.0)
		root.add_child(pillar)
	for i in CAPSULES:
		var body = KinematicBody.new()
		var shape = CollisionShape.new()
		var capsule = CapsuleShape.new()
		capsule.radius = RADIUS
		capsule.height = HEIGHT - 2.0 * RADIUS
		shape.shape = capsule
		shape.rotation_degrees = Vector3(90, 0, 0)   # Godot's capsule lies along z; stand it up
		body.add_child(shape)
		# Feet 8 cm above the floor, as ours (its capsule centre is 1 m above the object).
		body.translation = Vector3(float(i % 10) * 4.0 - 20.0, 0.08 + HEIGHT * 0.5, float(i / 10) * 3.0 - 15.0)
		root.add_child(body)
		bodies.append(body)
		fall.append(0.0)

func _iteration(delta):
	frame += 1
	var a = float(frame) * 0.01
	var walk = Vector3(cos(a) * SPEED, 0, sin(a) * SPEED)
	var t0 = OS.get_ticks_usec()
	for i in CAPSULES:
		var v = walk
		v.y = fall[i] - GRAVITY * delta
		fall[i] = bodies[i].move_and_slide(v, Vector3.UP).y
	var t1 = OS.get_ticks_usec()
	for i in CAPSULES:
		var v = walk
		v.y = fall[i] - GRAVITY * delta
		fall[i] = v.y if bodies[i].is_on_floor() else fall[i]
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
	Peer.report("capsule_moves_100", moves, {"script_loop_us": loop, "moves": CAPSULES, "on_floor": on_floor})
	quit()

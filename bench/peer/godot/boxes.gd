# One physics step of 200 active 1 m boxes on a static floor, as bench_physics'
# BM_PhysicsStep200Boxes: two layers of ten rows of twenty, 5 cm apart, mass 5, 50 steps a
# second, 25 steps to settle before timing.
#
# Godot 3.2 gives scripts no call that steps the 3D world, so the step is read off the frame:
# with --fixed-fps 50 and 50 physics steps a second each frame runs exactly one physics step,
# the server build draws nothing and the idle sleep of a window-less run is turned off, so the
# time from one _iteration to the next is the world step (Bullet's step and the hand-back of 200
# body states to their nodes) plus Godot's fixed cost of a frame. That fixed cost is measured
# first, in the same process before any body exists, and taken off.
extends SceneTree

const Peer = preload("res://peer.gd")

const STEPS_PER_SECOND = 50   # our physics step is 0.02 s
const BOXES = 200
const MASS = 5.0
const FLOOR_SIZE = 100.0
const BASELINE_FRAMES = 300
const SETTLE_FRAMES = 25
const FRAMES = 1000

var frame = 0
var last_tick = 0
var baseline = []
var periods = []
var bodies = []

func _init():
	Engine.iterations_per_second = STEPS_PER_SECOND
	OS.low_processor_usage_mode_sleep_usec = 0

func _build():
	Peer.add_floor(root, FLOOR_SIZE, FLOOR_SIZE)
	for i in BOXES:
		var body = RigidBody.new()
		body.mass = MASS
		body.can_sleep = false    # ours wakes every box before each step
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		box.extents = Vector3(0.5, 0.5, 0.5)
		shape.shape = box
		body.add_child(shape)
		body.translation = Vector3(float(i % 20) * 1.05 - 10.0, 0.5 + float(i / 100) * 1.02,
				float((i / 20) % 5) * 1.05)
		root.add_child(body)
		bodies.append(body)

func _iteration(_delta):
	var now = OS.get_ticks_usec()
	var period = now - last_tick
	last_tick = now
	frame += 1
	if frame > 1 and frame <= BASELINE_FRAMES:
		baseline.append(period)
	elif frame == BASELINE_FRAMES + 1:
		_build()
	elif frame > BASELINE_FRAMES + 2 + SETTLE_FRAMES:
		periods.append(period)
		if periods.size() == FRAMES:
			_finish()
	return false

func _finish():
	baseline.sort()
	var empty_frame = baseline[baseline.size() / 2]
	var steps = []
	for p in periods:
		steps.append(max(0.0, p - empty_frame))
	# The boxes' mean height shows they stayed on the floor rather than fell through it.
	var height = 0.0
	for b in bodies:
		height += b.global_transform.origin.y
	Peer.report("physics_step_200_boxes", steps, {
		"empty_frame_us": empty_frame,
		"bodies": BOXES,
		"step_s": 1.0 / Engine.iterations_per_second,
		"physics_frames_per_frame": float(Engine.get_physics_frames()) / Engine.get_idle_frames(),
		"mean_height": height / bodies.size(),
	})
	quit()

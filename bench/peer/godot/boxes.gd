# One physics step of 200 loose 1 m boxes (mass 1) settling on a static floor.
#
# Godot 3.2 gives scripts no call that steps the 3D world, so the step is read off the frame:
# with --fixed-fps 60 each frame runs exactly one physics step, the server build draws nothing
# and the idle sleep of a window-less run is turned off, so the time from one _iteration to the
# next is the world step (Bullet's step and the hand-back of 200 body states to their nodes) plus
# Godot's fixed cost of a frame. That fixed cost is measured first, in the same process before
# any body exists, and taken off.
extends SceneTree

const Peer = preload("res://peer.gd")

const BOXES = 200
const COLUMNS = 20            # boxes in a 20 x 10 grid, 1.5 m apart
const SPACING = 1.5
const DROP = 0.05             # each box starts this far above its resting height
const FLOOR_SIZE = 100.0
const BASELINE_FRAMES = 300
const WARMUP_FRAMES = 60
const FRAMES = 600

var frame = 0
var last_tick = 0
var baseline = []
var periods = []
var bodies = []

func _init():
	OS.low_processor_usage_mode_sleep_usec = 0

func _build():
	Peer.add_floor(root, FLOOR_SIZE, FLOOR_SIZE)
	var rows = BOXES / COLUMNS
	for i in BOXES:
		var body = RigidBody.new()
		body.mass = 1.0
		body.can_sleep = false    # every box stays in the step, as in ours
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		box.extents = Vector3(0.5, 0.5, 0.5)
		shape.shape = box
		body.add_child(shape)
		var x = (float(i % COLUMNS) - (COLUMNS - 1) * 0.5) * SPACING
		var z = (float(i / COLUMNS) - (rows - 1) * 0.5) * SPACING
		body.translation = Vector3(x, 0.5 + DROP, z)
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
	elif frame > BASELINE_FRAMES + 2 + WARMUP_FRAMES:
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
	# The boxes' mean height shows they came to rest on the floor rather than fell through it.
	var height = 0.0
	for b in bodies:
		height += b.global_transform.origin.y
	Peer.report("physics_step_200_boxes", steps,
			{"empty_frame_us": empty_frame, "boxes": BOXES, "mean_height": height / bodies.size()})
	quit()

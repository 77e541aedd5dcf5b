# Shared by the peer scripts: the one line per measurement that compare.py reads.
extends Reference

# Prints `PEER {"workload": ..., "mean_us": ..., "median_us": ..., ...}` for samples in microseconds.
static func report(workload, samples, extra = {}):
	var sorted = samples.duplicate()
	sorted.sort()
	var total = 0.0
	for s in sorted:
		total += s
	var line = {
		"workload": workload,
		"samples": sorted.size(),
		"mean_us": total / max(1, sorted.size()),
		"median_us": sorted[sorted.size() / 2] if sorted.size() > 0 else 0.0,
		"min_us": sorted[0] if sorted.size() > 0 else 0.0,
		"engine": Engine.get_version_info()["string"],
		"physics_server": PhysicsServer.get_class(),
	}
	for k in extra:
		line[k] = extra[k]
	print("PEER " + to_json(line))


# The static floor: a slab whose top face is y = 0.
static func add_floor(parent, size_x, size_z):
	var body = StaticBody.new()
	var shape = CollisionShape.new()
	var box = BoxShape.new()
	box.extents = Vector3(size_x * 0.5, 0.5, size_z * 0.5)
	shape.shape = box
	body.add_child(shape)
	body.translation = Vector3(0, -0.5, 0)
	parent.add_child(body)
	return body

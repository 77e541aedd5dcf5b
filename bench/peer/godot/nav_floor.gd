# The navigation floor both sides use: 60 x 60 m with 24 boxes, 2 m across, in a 6 x 4 grid.
extends Reference

const Peer = preload("res://peer.gd")

const FLOOR_SIZE = 60.0
const BOX_SIZE = 2.0

# Box centres: x = -25 + 10 i (i < 6), z = -18 + 12 j (j < 4), standing on the floor.
static func box_centres():
	var out = []
	for i in 6:
		for j in 4:
			out.append(Vector3(-25.0 + 10.0 * i, BOX_SIZE * 0.5, -18.0 + 12.0 * j))
	return out

# Static colliders under `parent`, the only geometry Godot's baker reads in a window-less build.
static func build(parent):
	Peer.add_floor(parent, FLOOR_SIZE, FLOOR_SIZE)
	for c in box_centres():
		var body = StaticBody.new()
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		box.extents = Vector3.ONE * BOX_SIZE * 0.5
		shape.shape = box
		body.add_child(shape)
		body.translation = c
		parent.add_child(body)

# The same voxel and agent settings as our navmesh build (NavBuildSettings' defaults).
static func settings():
	var nm = NavigationMesh.new()
	nm.set_parsed_geometry_type(NavigationMesh.PARSED_GEOMETRY_STATIC_COLLIDERS)
	nm.set_cell_size(0.2)
	nm.set_cell_height(0.1)
	nm.set_agent_height(1.8)
	nm.set_agent_radius(0.4)
	nm.set_agent_max_climb(0.45)
	nm.set_agent_max_slope(45.0)
	nm.set_region_min_size(8.0)
	nm.set_region_merge_size(20.0)
	nm.set_edge_max_length(12.0)
	nm.set_edge_max_error(1.3)
	nm.set_verts_per_poly(6.0)
	nm.set_detail_sample_distance(6.0)
	nm.set_detail_sample_max_error(1.0)
	return nm

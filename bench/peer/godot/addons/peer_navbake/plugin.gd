# Times Godot's navmesh bake of the benchmark floor, saves the mesh for nav_paths.gd and quits.
#
# Godot 3.2 refuses to bake outside the editor ("in-game is not supported in Godot 3.2 or below"),
# so compare.py opens a scratch copy of this project in the window-less editor with this plugin
# enabled. The bake is the same Recast pipeline a 3.3+ game would run; the editor's progress
# reports inside it fail fast without a progress dialog, costing a few error lines per bake.
tool
extends EditorPlugin

const Peer = preload("res://peer.gd")
const NavFloor = preload("res://nav_floor.gd")

const WARMUP_BAKES = 1
const BAKES = 10
const OUTPUT = "res://floor_navmesh.tres"

func _enter_tree():
	call_deferred("_run")

func _run():
	var holder = Spatial.new()
	add_child(holder)
	var instance = NavigationMeshInstance.new()
	holder.add_child(instance)
	NavFloor.build(instance)
	var nm = null
	var samples = []
	for i in WARMUP_BAKES + BAKES:
		nm = NavFloor.settings()
		var t0 = OS.get_ticks_usec()
		NavigationMeshGenerator.bake(nm, instance)
		var t1 = OS.get_ticks_usec()
		if i >= WARMUP_BAKES:
			samples.append(t1 - t0)
	Peer.report("navmesh_build", samples, {"polygons": nm.get_polygon_count(), "vertices": nm.get_vertices().size()})
	var err = ResourceSaver.save(OUTPUT, nm)
	if err != OK:
		printerr("peer_navbake: could not save ", OUTPUT, ": error ", err)
	get_tree().quit()

# std::mt19937 and libstdc++'s uniform_real_distribution<float>, so that layouts our benchmarks
# draw from a seeded generator can be rebuilt here point for point.
extends Reference

const N = 624
const M = 397

var state = []
var index = N
var _f32 = PoolRealArray([0.0])   # stores in single precision: used to round like a float

func _init(seed_value):
	state.resize(N)
	state[0] = seed_value & 0xffffffff
	for i in range(1, N):
		var prev = state[i - 1]
		state[i] = (1812433253 * (prev ^ (prev >> 30)) + i) & 0xffffffff

func next_u32():
	if index >= N:
		for i in N:
			var y = (state[i] & 0x80000000) | (state[(i + 1) % N] & 0x7fffffff)
			var v = state[(i + M) % N] ^ (y >> 1)
			if y & 1:
				v ^= 0x9908b0df
			state[i] = v
		index = 0
	var y = state[index]
	index += 1
	y ^= y >> 11
	y ^= (y << 7) & 0x9d2c5680
	y ^= (y << 15) & 0xefc60000
	y ^= y >> 18
	return y & 0xffffffff

func _round(x):
	_f32[0] = x
	return _f32[0]

# uniform_real_distribution<float>(a, b): one 32-bit draw scaled to [0, 1), all in float.
func uniform(a, b):
	var unit = _round(_round(float(next_u32())) / 4294967296.0)
	if unit >= 1.0:
		unit = 1.0 - 1.0 / 16777216.0
	return _round(_round(unit * _round(b - a)) + a)

// The walking follow camera.
#include "player/smooth_follow_position.h"

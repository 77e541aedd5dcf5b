// The walking character's trigger handler.
#include "levelplay/rov_player_trigger_handler.h"

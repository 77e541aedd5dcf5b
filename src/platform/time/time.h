// The time facility: the game clock, routines and delayed calls.
#pragma once

#include "platform/time/clock.h"
#include "platform/time/routine.h"
#include "platform/time/routine_list.h"

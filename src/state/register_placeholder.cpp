// The game components register with the engine here.

// The executable's command line.

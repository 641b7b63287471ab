// Game component registration; filled in as the game folders land.

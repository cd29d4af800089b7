#pragma once
// Registers every game component class by name, so that the scripted runner and delayed
// calls can reach operations of classes that have no instance yet, and names the line
// colours for calls by name.

namespace tracery {

// Registers all game component classes and the colour names (idempotent).
void registerGameTypes();

}  // namespace tracery

#pragma once
// Registers every game component class by name, so that the scripted runner and delayed
// calls can reach operations of classes that have no instance yet.

namespace tracery {

// Registers all game component classes (idempotent).
void registerGameTypes();

}  // namespace tracery

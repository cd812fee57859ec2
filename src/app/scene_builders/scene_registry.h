#pragma once
// Which builder makes which scene. Every screen adds its line to RegisterScenes().
namespace sc {

// Registers every scene builder by name with the scene manager. Safe to call again.
void RegisterScenes();

}  // namespace sc

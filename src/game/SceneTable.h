#pragma once

// The composition root: the one place that knows every subsystem. It fills the engine's scene
// table with the seven scenes and the drone scene and their builders. Call once settings are
// final (the drone scene's index is a setting).
void RegisterSceneTable();

#pragma once

// What an editor would have authored, made known before any asset loads: the
// game's asset and component types and every prefab recipe. Idempotent.
void RegisterGameContent();

// The per-engine part: the game's layers and which of them interact, its
// sounds and cues. Call once for every engine, after it exists.
void ConfigureGameEngine();

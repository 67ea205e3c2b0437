#pragma once

// Registers the room bases ("Room/<Room>/Base") and every variant model of the
// room items ("Room/<Room>/<Item>/<variant>") the room catalogue names.
// Idempotent.
void RegisterRoomPrefabs();

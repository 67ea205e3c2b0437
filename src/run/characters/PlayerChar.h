#pragma once

// The character a hand stack belongs to, as a side (-1 left, +1 right).
enum class PlayerChar : int { Left = -1, Right = 1 };

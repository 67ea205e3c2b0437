#pragma once

// Scenery sets; None is the state before the first choice and is never chosen.
enum class MyEnvironments : int { Skyscrapper = 0, Sea, Desert, Forest, Asia, None };

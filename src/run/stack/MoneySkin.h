/*
 * Values run from 0 without gaps, so a stored index casts directly.
 */
#pragma once

enum class MoneySkin : int { Skin1 = 0, Skin2, Skin3, Skin4, Skin5, Skin6, Skin7 };

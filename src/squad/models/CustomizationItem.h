#pragma once

// The club's customisable pictures.
enum class CustomizationItem : int { LOCAL_JERSEY = 0, AWAY_JERSEY = 1, CREST = 2, UNDEFINED = 3 };

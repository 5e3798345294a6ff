#pragma once

// One value per grid cell data class; the data's constructor sets it.
enum class GridCellType : int {
    UNDEFINED = 0,
    ClubImageCustomizationGridCellData = 1,
};

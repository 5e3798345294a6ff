#pragma once

// The coach's experience curve: a level l starts at ceiling(5 (l - 1)^3 / 4).
class SecondCoachLevels {
public:
    static constexpr int MAX_COACH_LEVEL = 100;

    // Not capped at MAX_COACH_LEVEL. No experience, or more than the curve can take, is level 1.
    int GetLevelForExperience(int totalExp) const;
    // Level 1 and below start at 0; a level past the curve's range starts at the largest int.
    int GetMinimumExperienceForLevel(int level) const;
};

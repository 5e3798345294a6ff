/*
 * Fills a training card from JSON and copies one card over another. Read takes plain fields
 * straight into the model, but goes through the skills as text first so that each name can be
 * checked against the known skills.
 */
#include "club/training/TrainingCardModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"

void TrainingCardModel::CloneFromOther(const TrainingCardModel& other)
{
    *this = other;
}

void TrainingCardModel::Read(platform::json::Reader& in, TrainingCardModel& model)
{
    in.ReadIdText("id", model.Id);
    in.Read("name", model.NameLocalizationKey);
    in.Read("description", model.DescriptionLocalizationKey);
    in.Read("level", model.Level);
    // A skill this client does not know makes the card unfit, not just shorter.
    std::vector<std::string> skills;
    // Skills is replaced only when the list was actually read; otherwise the model keeps what it
    // had.
    if (in.ReadList("skills", skills) == platform::json::FieldState::READ) {
        model.Skills.clear();
        for (const std::string& name : skills) {
            const auto skill = PlayerSkillNames().FromName(name);
            if (!skill) {
                // Stops at once: skills before the unknown one are already stored, while condition
                // and image_url stay unread.
                in.Fail("Unknown skill \"" + name + "\".");
                return;
            }
            model.Skills.push_back(*skill);
        }
    }
    in.Read("condition", model.Condition);
    in.Read("image_url", model.ImageUrl);
}

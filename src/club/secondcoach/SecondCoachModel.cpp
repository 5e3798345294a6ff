/*
 * Fills one coach from a JSON object field by field and hands the nested training cards to the
 * card type's own reader; offers and purchase answers run the same function for their coaches.
 */
#include "club/secondcoach/SecondCoachModel.h"

#include "platform/json/Reader.h"

void SecondCoachModel::Read(platform::json::Reader& in, SecondCoachModel& model)
{
    in.Read("id", model.Id);
    in.Read("name", model.Name);
    in.Read("age", model.Age);
    in.Read("country", model.Country);
    in.Read("style", model.Style);
    in.Read("remaining_contract", model.RemainingContract);
    in.Read("level", model.Level);
    in.Read("experience_points", model.ExperiencePoints);
    in.Read("picture", model.PictureURL);
    in.Read("price", model.SignPrice);
    in.ReadList("training_cards", model.TrainingCards, &TrainingCardModel::Read);
}

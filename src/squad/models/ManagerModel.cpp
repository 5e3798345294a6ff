/*
 * Maps the account to and from JSON with two separate key lists that have to stay in step, or a
 * member no longer survives a round trip. Keys can differ from members: "name" fills Username and
 * "picture" fills Image.
 */
#include "squad/models/ManagerModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

void ManagerModel::Read(platform::json::Reader& in, ManagerModel& model)
{
    in.Read("id", model.Id);
    in.Read("uid", model.Uid);
    in.Read("name", model.Username);
    in.Read("email", model.Email);
    in.Read("picture", model.Image);
    in.Read("locale", model.Locale);
    in.Read("hard_coins_balance", model.HardCoinBalance);
}

void ManagerModel::Write(platform::json::Writer& out, const ManagerModel& model)
{
    // The views borrow the model's strings, so passing them copies no text.
    out.Write("id", std::string_view(model.Id));
    out.Write("uid", std::string_view(model.Uid));
    out.Write("name", std::string_view(model.Username));
    out.Write("email", std::string_view(model.Email));
    out.Write("picture", std::string_view(model.Image));
    out.Write("locale", std::string_view(model.Locale));
    out.Write("hard_coins_balance", model.HardCoinBalance);
}

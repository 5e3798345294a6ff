/*
 * Checks how sponsors are read from JSON, how the days left on a signed sponsor are counted, and
 * how an offer finds and updates the sponsors it holds. The reading tests pass fixture text, or
 * the fixture with one field replaced, through a SponsorDeserializer and compare the resulting
 * model or the expected error text. The day count depends on the device clock and on
 * DateUtils::serverDiff, which outlive a single test, so TearDown puts both back. The offer test
 * keeps shared pointers to its sponsors and can therefore tell a change in place from a
 * replacement.
 */
#include "club/sponsors/SponsorDeserializer.h"
#include "club/sponsors/SponsorsOffer.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "support/RecordsFixture.h"

#include <chrono>
#include <gmock/gmock.h>

using namespace std::chrono;

namespace {

// Midnight of the given day in May 2026 plus whole hours, so May(10, 12) is noon on the 10th.
DateTime May(int day, int hour = 0)
{
    return DateTime{local_days{year{2026} / 5 / day}} + hours{hour};
}

class SponsorRecordsTest : public RecordsFixture {
protected:
    void TearDown() override
    {
        // An empty source takes out the lambda a test may have installed, so its fixed time does
        // not reach the next test.
        platform::device::LocalClock::SetSource({});
        DateUtils::serverDiff = savedDiff;
        RecordsFixture::TearDown();
    }

    static SponsorsOffer::SponsorRef Sponsor(std::string id, SponsorModel::Type type, bool isSigned)
    {
        auto sponsor = std::make_shared<SponsorModel>();
        sponsor->Id = std::move(id);
        sponsor->RewardType = type;
        sponsor->Signed = isSigned;
        return sponsor;
    }

    // Initialised when the fixture object is built, before the test body runs, so it holds the
    // offset from before any change.
    DateUtils::TimeSpan savedDiff = DateUtils::serverDiff;
};

TEST_F(SponsorRecordsTest, SponsorFixtures)
{
    SponsorDeserializer deserializer;
    // Each case gives a name, the text to read, the expected error and a check of the model; a
    // failing case has no model, hence nullptr. The replacement passed to With is raw JSON: an
    // empty one leaves the field out, while a quoted empty string sets it to empty text.
    ExpectCases<SponsorModel>(deserializer,
        {
            {"full answer", Fixture("sponsor.json"), "",
                [](const SponsorModel& m) {
                    EXPECT_EQ(m.Id, "sp3");
                    EXPECT_TRUE(m.IsHardCoinSponsor());
                    EXPECT_EQ(m.Name, "Brightwell Dairies");
                    EXPECT_EQ(m.Description, "Milk for the whole squad.");
                    EXPECT_EQ(m.pictureURL, "https://pictures.invalid/sp3.png");
                    EXPECT_EQ(m.LevelUnlock, 4);
                    EXPECT_EQ(m.DurationInDays, 14);
                    EXPECT_EQ(m.HardCoinAtSignReward, 25);
                    EXPECT_EQ(m.ReleasePriceHardCoins, 40);
                    EXPECT_EQ(m.MaxHardCoinReward, 120);
                    EXPECT_EQ(m.RewardDescription, "Up to {0} coins");
                    EXPECT_EQ(m.ExpirationDate, DateTime{local_days{year{2026} / 6 / 1}} + hours{12});
                    EXPECT_TRUE(m.Signed);
                }},
            {"missing expiration", With("sponsor.json", "expiration_date", ""), "",
                [](const SponsorModel& m) { EXPECT_EQ(m.ExpirationDate, DateTime{}); }},
            {"type by number", With("sponsor.json", "type", "1"), "",
                [](const SponsorModel& m) { EXPECT_EQ(m.RewardType, SponsorModel::Type::SOFT_COIN); }},
            {"empty description", With("sponsor.json", "description", R"("")"), "",
                [](const SponsorModel& m) { EXPECT_EQ(m.Description, ""); }},
            {"unknown type", With("sponsor.json", "type", R"("GEMS")"), "Error deserializing SponsorModel: ", nullptr},
            {"wrong type", With("sponsor.json", "days_duration", R"("fourteen")"),
                "Error deserializing SponsorModel: ", nullptr},
            {"not an object", "3", "Error deserializing SponsorModel: ", nullptr},
            {"empty text", "", "Error deserializing SponsorModel: json object is missing", nullptr},
            {"badly formed", R"({"id":"sp3",)", "Error deserializing SponsorModel: ", nullptr},
        });
}

TEST_F(SponsorRecordsTest, ListDropsABadSponsorAloneAndAnEmptyArrayIsNoList)
{
    SponsorDeserializer deserializer;
    const auto full = ReadList(deserializer, Fixture("sponsors.json"));
    ASSERT_TRUE(full.model);
    ASSERT_EQ(full.model->size(), 3u);
    EXPECT_EQ((*full.model)[1].RewardType, SponsorModel::Type::SOFT_COIN);
    EXPECT_FLOAT_EQ((*full.model)[1].SoftCoinAtSign, 1.25F);
    EXPECT_FLOAT_EQ((*full.model)[0].MaxSoftCoinReward, 3.5F);
    EXPECT_THAT(full.warnings, testing::IsEmpty());

    // Entries a and d are read. The bare 7 is not an object and c has text for its level, so both
    // are left out with a warning each, and d moves up to index 1.
    const auto dropped = ReadList(deserializer, R"([{"id":"a"},7,{"id":"c","level_unlock":"x"},{"id":"d"}])");
    ASSERT_TRUE(dropped.model);
    ASSERT_EQ(dropped.model->size(), 2u);
    EXPECT_EQ((*dropped.model)[1].Id, "d");
    ASSERT_EQ(dropped.warnings.size(), 2u);
    EXPECT_THAT(dropped.warnings[0], testing::StartsWith("Error deserializing single sponsor: "));

    // Losing the sole element still leaves a list, an empty one, which is a different answer from
    // having no list.
    const auto allDropped = ReadList(deserializer, "[1]");
    ASSERT_TRUE(allDropped.model);
    EXPECT_TRUE(allDropped.model->empty());

    // An empty array and empty text both give no model and no warning, so a caller has to test for
    // the model before looking at its size.
    for (const char* none : {"[]", ""}) {
        const auto result = ReadList(deserializer, none);
        EXPECT_FALSE(result.model) << none;
        EXPECT_THAT(result.warnings, testing::IsEmpty()) << none;
    }
    // Text that is no array, or is cut off, fails as a whole with a single warning. It has the
    // same prefix as a dropped element, so the prefix does not tell the two apart.
    for (const char* broken : {R"({"id":"a"})", "[{"}) {
        const auto result = ReadList(deserializer, broken);
        EXPECT_FALSE(result.model) << broken;
        ASSERT_EQ(result.warnings.size(), 1u) << broken;
        EXPECT_THAT(result.warnings[0], testing::StartsWith("Error deserializing single sponsor: "));
    }
}

TEST_F(SponsorRecordsTest, RemainingDaysRoundUpFromServerNow)
{
    SponsorModel sponsor;
    sponsor.Signed = true;
    sponsor.ExpirationDate = May(10, 12);
    // The time left is counted in days and rounded up, also below zero. 28 h 48 min is 1.2 days
    // and gives 2; half a day past the end is -0.5 and gives 0; 1.5 days past is -1.5 and gives
    // -1.
    const struct {
        const char* name;
        DateTime now;
        int days;
    } cases[] = {
        {"1.2 days", sponsor.ExpirationDate - hours{28} - minutes{48}, 2},
        {"exactly 3 days", May(7, 12), 3},
        {"a minute", sponsor.ExpirationDate - minutes{1}, 1},
        {"at the end", sponsor.ExpirationDate, 0},
        {"ended half a day ago", May(11), 0},
        {"ended 1.5 days ago", May(12), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sponsor.GetRemainingDays(c.now), c.days) << c.name;
    }

    // Against the server clock: the device clock two hours behind the server.
    platform::device::LocalClock::SetSource([] { return May(9, 10); });
    // The offset is device time minus server time: 10:00 on the device less -2 hours is 12:00 on
    // the server, exactly one day before the end.
    DateUtils::serverDiff = -hours{2};
    EXPECT_EQ(sponsor.GetRemainingDays(), 1); // 1 day, 0 hours left
    // A single millisecond beyond the full day already counts as a second day.
    sponsor.ExpirationDate = May(10, 12) + milliseconds{1};
    EXPECT_EQ(sponsor.GetRemainingDays(), 2);

    // Without a signature the answer is 0 whatever the dates say, even on May 1 with more than
    // nine days to go.
    sponsor.Signed = false;
    EXPECT_EQ(sponsor.GetRemainingDays(), 0);
    EXPECT_EQ(sponsor.GetRemainingDays(May(1)), 0);
}

TEST_F(SponsorRecordsTest, OfferFindsAndUpdatesItsSponsorsInPlace)
{
    using Type = SponsorModel::Type;
    SponsorsOffer offer;
    EXPECT_FALSE(offer.GetCurrentlySignedSponsorType(Type::SOFT_COIN));
    EXPECT_FALSE(offer.GetSponsorById("s1"));
    offer.UpdateSponsor(SponsorModel{}); // no list: nothing to update

    offer.Sponsors.emplace();
    EXPECT_FALSE(offer.GetCurrentlySignedSponsorType(Type::HARD_COIN));
    *offer.Sponsors = {Sponsor("s1", Type::SOFT_COIN, false), Sponsor("s2", Type::HARD_COIN, true),
        Sponsor("s3", Type::SOFT_COIN, true), Sponsor("s4", Type::SOFT_COIN, true)};
    // s1 has the right type but is not signed, and s4 fits but comes later, so the first signed
    // sponsor of the type, s3, is the answer.
    EXPECT_EQ(offer.GetCurrentlySignedSponsorType(Type::SOFT_COIN), (*offer.Sponsors)[2]);
    EXPECT_EQ(offer.GetCurrentlySignedSponsorType(Type::HARD_COIN), (*offer.Sponsors)[1]);
    EXPECT_EQ(offer.GetSponsorById("s4"), (*offer.Sponsors)[3]);
    EXPECT_FALSE(offer.GetSponsorById("S4"));

    // A second handle on the entry: the checks after the update show that this very object was
    // changed, so other holders of the pointer see the new values too.
    const auto card = (*offer.Sponsors)[0];
    SponsorModel answer = *Sponsor("s1", Type::HARD_COIN, true);
    answer.Name = "Fenwick Rail";
    answer.ExpirationDate = May(20);
    answer.HardCoinAtSignReward = 30;
    offer.UpdateSponsor(answer);
    EXPECT_EQ((*offer.Sponsors)[0], card);
    EXPECT_EQ(card->Name, "Fenwick Rail");
    EXPECT_TRUE(card->Signed);
    EXPECT_EQ(card->ExpirationDate, May(20));
    EXPECT_EQ(card->HardCoinAtSignReward, 30);
    EXPECT_TRUE(card->IsHardCoinSponsor());

    // An unknown id neither alters an entry nor adds one.
    answer.Id = "nobody";
    answer.Name = "Nobody";
    offer.UpdateSponsor(answer);
    for (const auto& sponsor : *offer.Sponsors) {
        EXPECT_NE(sponsor->Name, "Nobody");
    }

    // CopyValues takes over the other values but leaves the id, which is what an entry is found
    // by.
    SponsorModel copy;
    copy.Id = "keep";
    copy.CopyValues(answer);
    EXPECT_EQ(copy.Id, "keep");
    EXPECT_EQ(copy.Name, "Nobody");
}

} // namespace

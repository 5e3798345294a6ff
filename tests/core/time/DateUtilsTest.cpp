/*
 * Derives the offset between device and server clock from a synchronisation answer, then checks
 * the date questions asked of DateUtils. The device clock is replaced by a callback that reads
 * localNow, so a test moves time by assigning to it. Synchronise sends a reading over the event
 * bus, where the DateUtils object picks it up. The offset is static and outlives that object, but
 * the subscription does not outlive its bus.
 */
#include "support/CoreFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/time/DateUtils.h"
#include "core/time/ServerTimeModel.h"
#include "platform/device/LocalClock.h"

#include <chrono>

using namespace std::chrono;

namespace {

// Days are those of January 2024, built as local time, so no time zone enters the results.
DateTime At(int day, int hour, int minute, int second, int millisecond = 0)
{
    return DateTime{local_days{year{2024} / 1 / day}} + hours{hour} + minutes{minute} + seconds{second}
    + milliseconds{millisecond};
}

class DateUtilsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The callback looks at localNow on each call, so a later assignment takes effect at once.
        platform::device::LocalClock::SetSource([this] { return localNow; });
        dates = std::make_shared<DateUtils>();
    }

    void Synchronise(DateTime sent, DateTime server, DateTime received)
    {
        auto model = std::make_shared<ServerTimeModel>();
        model->SendTime = sent;
        model->ServerTime = server;
        model->RecieveTime = received;
        Core::events->Trigger(EventSystems::DataReceived::TimeSynchronizationReceived{model});
    }

    DateTime localNow = At(2, 12, 0, 2);
    std::shared_ptr<DateUtils> dates;
};

TEST_F(DateUtilsTest, TheOffsetAllowsForHalfTheRoundTrip)
{
    // The middle of sending and reading is 12:00:01. Less the server's 14:00:01, that is minus two
    // hours, or -7,200,000 ms. Taking the offset away from the local 12:00:02 gives the server's
    // present time, 14:00:02.
    Synchronise(At(2, 12, 0, 0), At(2, 14, 0, 1), At(2, 12, 0, 2));
    // The server answered at 14:00:01, a second before the answer was read here.
    EXPECT_EQ(DateUtils::serverDiff, milliseconds{-7'200'000});
    EXPECT_EQ(dates->GetServerNowTime(), At(2, 14, 0, 2));
    EXPECT_EQ(dates->ConvertServerToLocalDateTime(At(2, 14, 0, 2)), localNow);
}

TEST_F(DateUtilsTest, AReadingWithoutBothDatesKeepsTheOffset)
{
    Synchronise(At(2, 12, 0, 0), At(2, 14, 0, 1), At(2, 12, 0, 2));
    // A default-constructed date counts as missing. Neither date, no server date and no send date
    // are tried in turn, and the first reading's offset has to survive all three.
    Synchronise(DateTime{}, DateTime{}, At(2, 12, 0, 2));
    Synchronise(At(2, 12, 0, 0), DateTime{}, At(2, 12, 0, 2));
    Synchronise(DateTime{}, At(2, 14, 0, 1), At(2, 12, 0, 2));
    EXPECT_EQ(DateUtils::serverDiff, milliseconds{-7'200'000});
}

TEST_F(DateUtilsTest, TheOffsetOutlivesAResetAndTheNewObjectHearsTheNewBus)
{
    Synchronise(At(2, 12, 0, 0), At(2, 14, 0, 1), At(2, 12, 0, 2));
    Core::ResetCore();
    // The reset brings a new bus that the old object does not listen to, so a new one is made
    // after it. The offset is there before that object has heard a reading.
    dates = std::make_shared<DateUtils>();
    EXPECT_EQ(dates->GetServerNowTime(), At(2, 14, 0, 2));
    Synchronise(At(2, 12, 0, 0), At(2, 12, 0, 1), At(2, 12, 0, 2));
    EXPECT_EQ(DateUtils::serverDiff, milliseconds{0});
}

TEST_F(DateUtilsTest, DayQuestionsIgnoreTheTimeOfDay)
{
    // One minute past midnight separates days from instants: 23:59 is two minutes ago yet a past
    // day, while 00:00 has gone by but is still today. A date equal to now is not past.
    localNow = At(3, 0, 1, 0);
    EXPECT_TRUE(dates->IsAPastDay(At(2, 23, 59, 0)));
    EXPECT_FALSE(dates->IsAPastDay(At(3, 0, 0, 0)));
    EXPECT_TRUE(dates->IsToday(At(3, 23, 0, 0)));
    EXPECT_TRUE(dates->IsPastDate(At(3, 0, 0, 59)));
    EXPECT_FALSE(dates->IsPastDate(At(3, 0, 1, 0)));
}

TEST_F(DateUtilsTest, LiveMatchRange)
{
    // "live_minutes_to_finish" falls back to its built-in value here; read it as the client does.
    const int live = Core::configuration->GetLiveMinutesToFinish();
    // The result is 1 before the start, 0 while live and -1 afterwards. The range takes in the
    // start itself and ends live + 1 minutes later: exactly that long ago gives -1, a millisecond
    // less gives 0.
    localNow = At(3, 12, 0, 0);
    EXPECT_EQ(dates->CompareToLiveMatchTimeRange(At(2, 23, 59, 0)), -1);
    EXPECT_EQ(dates->CompareToLiveMatchTimeRange(At(4, 11, 0, 0)), 1);
    EXPECT_EQ(dates->CompareToLiveMatchTimeRange(At(3, 12, 0, 1)), 1);
    EXPECT_EQ(dates->CompareToLiveMatchTimeRange(At(3, 12, 0, 0)), 0);
    EXPECT_EQ(dates->CompareToLiveMatchTimeRange(At(3, 12, 0, 0) - minutes{live + 1} + milliseconds{1}), 0);
    EXPECT_EQ(dates->CompareToLiveMatchTimeRange(At(3, 12, 0, 0) - minutes{live + 1}), -1);
}

} // namespace

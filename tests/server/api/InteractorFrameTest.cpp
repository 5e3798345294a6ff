/*
 * Follows a time synchronisation from TimeInteractor through the fake server back to the caller's
 * callback and to the TimeSynchronizationReceived event, and checks the deserializers used on the
 * way. The fixture collects the event's models in `received`, while a RecordingCallback collects
 * what the caller heard. The two are kept apart because they can differ: a stopped or destroyed
 * interactor tells its caller nothing, yet the event is still raised. Nothing is delivered before
 * frames are pumped, so a test can stop or destroy an interactor right after its fetch and be sure
 * to be ahead of the answer.
 */
#include "ApiTestFixture.h"
#include "support/LogAssertions.h"

#include "core/api/BaseDeserializer.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/time/ServerTimeModel.h"
#include "platform/json/Reader.h"
#include "server/api/ServerTimeDeserializer.h"
#include "server/api/TimeInteractor.h"

#include <gmock/gmock.h>

using testsupport::FakeResponse;
using testsupport::RecordedRequest;
using namespace std::chrono;

namespace {

// Builds a local time with no zone attached: At(2021, 3, 4, 5, 6, 7, 89) is 2021-03-04
// 05:06:07.089.
DateTime At(int year, unsigned month, unsigned day, int hour, int minute, int second, int millisecond = 0)
{
    return DateTime{local_days{std::chrono::year{year} / month / day}} + hours{hour} + minutes{minute} + seconds{second}
    + milliseconds{millisecond};
}

class InteractorFrameTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        // The base resets the core, so the subscription has to come after it to land on the event
        // system the test will use.
        ApiTestFixture::SetUp();
        Keep(Core::events->Subscribe(EventSystems::Callback<&InteractorFrameTest::OnTime>(this)));
    }

    void OnTime(const EventSystems::DataReceived::TimeSynchronizationReceived& event)
    {
        received.push_back(*event.TimeReceived);
    }

    // Makes the asynchronous call look synchronous. The callback writes to a local through a
    // reference, which stays valid because frames are pumped here until the answer has come.
    template <class R>
    R Parse(IDeserializer<ServerTimeModel>& deserializer, const std::string& json)
    {
        std::optional<R> out;
        deserializer.Deserialize(json, [&out](R result) { out = std::move(result); });
        EXPECT_TRUE(PumpUntil([&] { return out.has_value(); }));
        return std::move(*out);
    }

    std::vector<ServerTimeModel> received;
};

TEST_F(InteractorFrameTest, DatesReadInBothFormsAndNoOther)
{
    ServerTimeDeserializer deserializer;
    struct Case {
        std::string text;
        platform::json::ParseStatus status;
        DateTime expected;
    };
    // The all-zero date is accepted and reads as DateTime{}, the same as no date at all, whereas a
    // "T" between date and time is a parse error.
    const std::vector<Case> cases{
        {"2021-03-04 05:06:07.089", platform::json::ParseStatus::OK, At(2021, 3, 4, 5, 6, 7, 89)},
        {"2021-03-04 05:06:07", platform::json::ParseStatus::OK, At(2021, 3, 4, 5, 6, 7)},
        {"0000-00-00 00:00:00", platform::json::ParseStatus::OK, DateTime{}},
        {"2021-03-04T05:06:07", platform::json::ParseStatus::PARSE_ERROR, DateTime{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The member "x" is one the model does not know; it must not disturb the status.
        const auto result = Parse<IDeserializer<ServerTimeModel>::Result>(deserializer,
            R"({"client_local_time":")" + c.text + R"(","server_local_time":"2021-01-01 00:00:00","x":1})");
        EXPECT_EQ(result.status, c.status);
        if (result.model) {
            EXPECT_EQ(result.model->SendTime, c.expected);
            // The time of receipt is not in the text: it comes from the device clock, which is
            // pinned here and so can be compared exactly.
            EXPECT_EQ(result.model->RecieveTime, localNow.load());
        }
    }
}

TEST_F(InteractorFrameTest, AnEmptyTextWarnsAndYieldsNoModel)
{
    ServerTimeDeserializer deserializer;
    // Capture starts before the parse, so the warning is caught wherever during the pumping it is
    // logged.
    testing::internal::CaptureStderr();
    const auto result = Parse<IDeserializer<ServerTimeModel>::Result>(deserializer, "");
    EXPECT_TRUE(LoggedOutsideProduction(
        testing::internal::GetCapturedStderr(), "Error deserializing ServerTimeModel: json object is missing"));
    EXPECT_FALSE(result.model);
}

// The shared list rule, through a deserializer whose model may come as a list.
class ListedTimeDeserializer : public BaseDeserializer<ServerTimeModel> {
public:
    ListedTimeDeserializer() : BaseDeserializer("ServerTimeModel", &ServerTimeModel::Read) {}
};

TEST_F(InteractorFrameTest, ABadListElementIsDroppedAlone)
{
    ListedTimeDeserializer deserializer;
    std::optional<IDeserializer<ServerTimeModel>::ListResult> out;
    deserializer.DeserializeList(R"([{"server_local_time":"2024-01-02 11:05:04"},"not a model",{}])",
        [&out](auto result) { out = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return out.has_value(); }));
    ASSERT_TRUE(out->model);
    // Of the three elements only the string is dropped, with one warning. The empty object counts
    // as a model with its default values, which leaves two.
    ASSERT_EQ(out->model->size(), 2u);
    EXPECT_EQ(out->model->front().ServerTime, At(2024, 1, 2, 11, 5, 4));
    EXPECT_EQ(out->warnings.size(), 1u);
}

TEST_F(InteractorFrameTest, TimeSynchronisationSendsTheLocalTimeWithoutTokenAndRaisesTheEvent)
{
    // Set before the fetch, because the request carries this time; the 7 milliseconds must go out
    // as ".007".
    localNow = At(2024, 1, 2, 9, 5, 3, 7);
    executor->InitializeApiExecutor();
    TimeInteractor interactor;
    auto caller = std::make_shared<RecordingCallback>();
    interactor.StartInteracting();
    interactor.FetchServerTime(caller);
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));

    // There is no further wait: the caller must have heard by the time the event is seen.
    EXPECT_THAT(caller->outcomes, ::testing::ElementsAre("success"));
    const RecordedRequest seen = server.Requests().back();
    EXPECT_EQ(seen.Param("client_datetime"), "2024-01-02 09:05:03.007");
    EXPECT_FALSE(seen.Header("Authorization-Token"));
    // The clock stands still throughout, so sending and receipt both show 09:05:03.007, and the
    // server's 11:05:04 lies 2 hours and 0.993 seconds ahead.
    EXPECT_EQ(received[0].SendTime, At(2024, 1, 2, 9, 5, 3, 7));
    EXPECT_EQ(received[0].ServerTime, At(2024, 1, 2, 11, 5, 4));
    EXPECT_EQ(received[0].RecieveTime, localNow.load());
}

TEST_F(InteractorFrameTest, ALateAnswerIsStoredButNotPassedOn)
{
    TimeInteractor interactor;
    auto caller = std::make_shared<RecordingCallback>();
    interactor.StartInteracting();
    interactor.FetchServerTime(caller);
    // No frame has been pumped since the fetch, so the answer is bound to find the interactor
    // stopped.
    interactor.StopInteracting();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_TRUE(LoggedOutsideProduction(testing::internal::GetCapturedStderr(),
        "[TimeInteractor] API request success, but interactor is not interacting. Ignoring the response."));
    EXPECT_TRUE(caller->outcomes.empty());
    // The offset is shared static state, set from the answer even though the caller was not told.
    EXPECT_NE(DateUtils::serverDiff, DateUtils::TimeSpan{0});
}

TEST_F(InteractorFrameTest, TheLastCallerHearsBothOutcomesAndAWrongDateRaisesNothing)
{
    // The client date uses the "T" form, which the deserializer refuses, so the request succeeds
    // but no time model comes of it.
    server.Answer("time_synchronization",
        FakeResponse::Json(R"({"client_local_time":"2024-01-02T09:05:03","server_local_time":"2024-01-02 11:05:04"})"));
    TimeInteractor interactor;
    auto first = std::make_shared<RecordingCallback>();
    auto second = std::make_shared<RecordingCallback>();
    interactor.StartInteracting();
    interactor.FetchServerTime(first);
    // Replaces the first caller before any answer is in, so both outcomes go to the second and the
    // first hears nothing.
    interactor.FetchServerTime(second);
    ASSERT_TRUE(PumpUntil([&] { return second->outcomes.size() == 2; }));
    // An event that must not come cannot be waited for, so 500 more frames give it the chance to
    // show up.
    PumpUntil([] { return false; }, 500);
    EXPECT_TRUE(first->outcomes.empty());
    EXPECT_TRUE(received.empty());
}

// Answers without both dates say nothing of the server clock: no event, and the offset stays.
TEST_F(InteractorFrameTest, ASynchronisationWithoutBothDatesRaisesNothing)
{
    // Starts from a value other than zero, so that an offset cleared by mistake would show as well
    // as one recomputed.
    const DateUtils::TimeSpan offset = hours{-2};
    const std::vector<std::string> answers{
        "{}",
        R"({"maintenance":1})",
        R"({"client_local_time":"0000-00-00 00:00:00","server_local_time":"0000-00-00 00:00:00"})",
        R"({"client_local_time":"2024-01-02 09:05:03","server_local_time":"0000-00-00 00:00:00"})",
        R"({"server_local_time":"2024-01-02 11:05:04"})",
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer);
        // Set again for each answer, since the offset is static and would carry over from the case
        // before.
        DateUtils::serverDiff = offset;
        server.Answer("time_synchronization", FakeResponse::Json(answer));
        TimeInteractor interactor;
        auto caller = std::make_shared<RecordingCallback>();
        interactor.StartInteracting();
        interactor.FetchServerTime(caller);
        // The caller is still told of an outcome, although the answer raises no event.
        ASSERT_TRUE(PumpUntil([&] { return !caller->outcomes.empty(); }));
        // Whatever the deserializer would raise has come back by now.
        app.GetTaskPool().WaitIdle();
        PumpUntil([] { return false; }, 20);
        EXPECT_TRUE(received.empty());
        EXPECT_EQ(DateUtils::serverDiff, offset);
    }
}

TEST_F(InteractorFrameTest, AnInteractorGoneBeforeItsAnswerIsNotCalled)
{
    auto interactor = std::make_unique<TimeInteractor>();
    auto caller = std::make_shared<RecordingCallback>();
    interactor->StartInteracting();
    interactor->FetchServerTime(caller);
    // The answer can only come on a later frame, when the interactor is gone. The event must
    // arrive all the same, so its path may not lean on the interactor being alive.
    interactor.reset();
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    // The test holds its own reference to the callback, so an empty list means it was not called,
    // not that it had died.
    EXPECT_TRUE(caller->outcomes.empty());
}

} // namespace

/*
 * Starts the sponsor requests and gives each its own request id, which the receiver later uses to
 * pick how to apply the answer. Until the tutorial is finished, fetching and signing skip the
 * request: they load a stored answer and pass its text to the receiver under the id the request
 * would have used. Both ways therefore end in the same handling code.
 */
#include "server/sponsors/SponsorInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/locator/Core.h"
#include "core/settings/TutorialProgress.h"
#include "platform/engine/Bind.h"
#include "server/api/DataReceiverPool.h"

#include <utility>

SponsorInteractor::SponsorInteractor()
    : ApiInteractor("SponsorInteractor", &DataReceiverPool::SponsorsDataReceiver),
      GET_SPONSORS(Url("req=sponsor_get")),
      SIGN_SPONSOR(Url("req=sponsor_sign&id={0}")),
      RELEASE_SPONSOR(Url("req=sponsor_release&id={0}"))
{}

void SponsorInteractor::FetchSponsors(Caller caller)
{
    // Kept before the tutorial check; the one slot serves all three requests, so a later request
    // replaces the caller.
    callback = std::move(caller);
    if (!TutorialProgress::IsTutorialFinished()) {
        LoadTutorialAnswer(TUTORIAL_SPONSOR_GET_FILE, &SponsorInteractor::SetTutorialSponsorGet);
        return;
    }
    Get(static_cast<int>(RequestId::GET_SPONSORS), GET_SPONSORS);
}

void SponsorInteractor::SignSponsor(const std::string& sponsorId, Caller caller)
{
    callback = std::move(caller);
    if (!TutorialProgress::IsTutorialFinished()) {
        LoadTutorialAnswer(TUTORIAL_SPONSOR_SIGN_FILE, &SponsorInteractor::SetTutorialSponsorSign);
        return;
    }
    Get(static_cast<int>(RequestId::SIGN_SPONSOR), ApiConsts::FillUrl(SIGN_SPONSOR, {sponsorId}));
}

void SponsorInteractor::ReleaseSponsor(const std::string& sponsorId, Caller caller)
{
    callback = std::move(caller);
    // There is no tutorial branch here: a release goes out as a request even while the tutorial
    // runs.
    Get(static_cast<int>(RequestId::RELEASE_SPONSOR), ApiConsts::FillUrl(RELEASE_SPONSOR, {sponsorId}));
}

void SponsorInteractor::SetTutorialSponsorGet(const std::string& text)
{
    if (const auto receiver = Receiver()) {
        receiver->OnDataModelUpdate(static_cast<int>(RequestId::GET_SPONSORS), text);
    }
}

void SponsorInteractor::SetTutorialSponsorSign(const std::string& text)
{
    if (const auto receiver = Receiver()) {
        receiver->OnDataModelUpdate(static_cast<int>(RequestId::SIGN_SPONSOR), text);
    }
}

// The text arrives after this method has returned and the lambda holds a bare `this`, so the call
// is bound to `life`. `hand` selects which request id the text is delivered under.
void SponsorInteractor::LoadTutorialAnswer(const char* file, void (SponsorInteractor::*hand)(const std::string&))
{
    if (Core::streamingAssetsLoader) {
        Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_SPONSOR_FOLDER, file,
            platform::engine::BindToOwner(life, [this, hand](const std::string& text) { (this->*hand)(text); }));
    }
}

#pragma once

#include "platform/engine/LifeToken.h"
#include "server/api/ApiInteractor.h"

#include <string>

// The sponsor requests: the club's list, signing and releasing a sponsor; SponsorsDataReceiver
// applies the answers.
class SponsorInteractor : public ApiInteractor {
public:
    enum class RequestId : int { GET_SPONSORS = 0, SIGN_SPONSOR = 1, RELEASE_SPONSOR = 2 };

    static constexpr const char* TUTORIAL_SPONSOR_FOLDER = "Tutorial Sponsor Sign";
    static constexpr const char* TUTORIAL_SPONSOR_GET_FILE = "sponsor_get.json";
    static constexpr const char* TUTORIAL_SPONSOR_SIGN_FILE = "sponsor_sign.json";

    SponsorInteractor();

    // While the tutorial runs these two answer from the tutorial's files, and the caller is not
    // called.
    void FetchSponsors(Caller caller);
    void SignSponsor(const std::string& sponsorId, Caller caller);
    void ReleaseSponsor(const std::string& sponsorId, Caller caller);

    void SetTutorialSponsorGet(const std::string& text);
    void SetTutorialSponsorSign(const std::string& text);

    const std::string GET_SPONSORS;
    const std::string SIGN_SPONSOR;
    const std::string RELEASE_SPONSOR;

private:
    void LoadTutorialAnswer(const char* file, void (SponsorInteractor::*hand)(const std::string&));

    platform::engine::LifeToken life;
};

/*
 * Runs the cloud dependency check against a data folder that can be made, one that cannot, and a
 * forced status. Each case arranges its surroundings, then Check() asks, makes sure no answer came
 * during the call, and runs one frame to collect it.
 */
#include "support/UserFoldersFixture.h"

#include "platform/engine/Application.h"
#include "platform/services/CloudDependencies.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using platform::services::CloudDependencies;
using platform::services::DependencyStatus;

namespace {

class CloudDependenciesTest : public UserFoldersFixture {
protected:
    // The answer, which comes in a later main-thread step and never during the call.
    std::optional<DependencyStatus> Check()
    {
        std::optional<DependencyStatus> heard;
        // The callback writes to a local by reference, so it has to run before Check() returns; if
        // the frame brings no answer, the empty optional fails the comparison.
        CloudDependencies::CheckAndFixDependenciesAsync([&heard](DependencyStatus status) { heard = status; });
        EXPECT_FALSE(heard.has_value());
        app.RunFrame(0.0f);
        return heard;
    }

    platform::engine::Application app;
};

TEST_F(CloudDependenciesTest, TheLocalLayersAreAvailableWhereTheirDataFolderCanBeKept)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        DependencyStatus expected;
    };
    const auto fileAsDataHome = DataFolder().parent_path() / "not-a-folder";
    // Order matters, as nothing is reset between cases: the last runs with the file still as data
    // home, so its status shows that the override wins over UNAVAILABLE_MISSING.
    const std::vector<Case> cases{
        {"a data folder not made yet, which the check makes", [this] { std::filesystem::remove_all(DataFolder()); },
            DependencyStatus::AVAILABLE},
        {"a data home that is a file",
            [this, fileAsDataHome] {
                std::ofstream(fileAsDataHome) << "x";
                SetEnv("XDG_DATA_HOME", fileAsDataHome.string());
            },
            DependencyStatus::UNAVAILABLE_MISSING},
        {"the test switch", [] { CloudDependencies::SetOverride(DependencyStatus::UNAVAILABLE_UPDATING); },
            DependencyStatus::UNAVAILABLE_UPDATING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(Check(), c.expected);
    }
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
}

} // namespace

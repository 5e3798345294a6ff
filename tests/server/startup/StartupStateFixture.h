#pragma once

#include "../api/ApiTestFixture.h"
#include "support/FramePump.h"
#include "support/PopupProbe.h"
#include "support/ScreenDriver.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/settings/ConfigurationImpl.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "server/startup/BaseState.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// What the loading scene is to a state: the component whose routine awaits it.
class StateHost : public platform::engine::Component {};

// A client wired to the fake game server with a popup manager and a host for the waits; requests
// are not retried. Frames are 1/60 s long so that the 5 ms waits between polls pass.
class StartupStateFixture : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        executor->maxAllowedRetries = 0;
        platform::engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        // The popups' buttons are tapped as on the phone's screen.
        platform::gui::Screen::SetSize({1080, 1920});
        testsupport::ScreenDriver::AddEventSystem();
        host = &platform::engine::GameObject::Create("Loading")->AddComponent<StateHost>();
    }

    // ExecuteState, then the wait as the loading scene runs it.
    void Start(const std::shared_ptr<BaseState>& state)
    {
        state->ExecuteState();
        Wait(state);
    }

    void Wait(const std::shared_ptr<BaseState>& state)
    {
        finished = false;
        host->StartRoutine(Await(state, host, &finished));
    }

    platform::engine::Routine Await(std::shared_ptr<BaseState> state, StateHost* owner, bool* done)
    {
        co_await state->WaitUntilFinish(*owner);
        *done = true;
    }

    bool Frames(const std::function<bool()>& done, int frames = std::numeric_limits<int>::max(),
        std::chrono::milliseconds bound = std::chrono::seconds(30))
    {
        return testsupport::PumpFramesUntil(app, done, frames, bound, 1.0f / 60.0f);
    }

    // A few frames where nothing more is to happen.
    void Idle(int frames = 20)
    {
        Frames([] { return false; }, frames);
    }

    bool Finishes()
    {
        return Frames([this] { return finished; });
    }

    std::vector<platform::engine::Ref<ConfirmationPopupController>> Popups()
    {
        return testsupport::ShownConfirmationPopups(app);
    }

    // The message and the labels of the buttons that show.
    static std::vector<std::string> Texts(const ConfirmationPopupController& popup)
    {
        std::vector<std::string> texts{popup.confirmationMessageText->Text()};
        for (const auto& [button, label] : {std::pair{popup.acceptButton, popup.acceptButtonText},
                 std::pair{popup.cancelButton, popup.cancelButtonText}}) {
            if (button && button->GetGameObject().ActiveSelf()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    }

    // Each handler of the state on the bus shows one popup for a failure report; those popups are
    // closed again, the ones shown before are left.
    std::size_t SubscriptionsShown()
    {
        const auto before = Popups();
        Core::events->Trigger(EventSystems::DataReceived::GameDataReceived{false});
        Idle(2);
        std::size_t shown = 0;
        for (const auto& popup : Popups()) {
            if (std::find(before.begin(), before.end(), popup) == before.end()) {
                ++shown;
                popup->popupBehaviour->DestroyAction();
            }
        }
        Idle(2);
        return shown;
    }

    bool OnePopup()
    {
        return Frames([this] { return Popups().size() == 1; });
    }

    // Taps the button once its popup has appeared.
    void Press(const platform::engine::Ref<platform::gui::Button>& button) { driver.TapOnceShown(*button); }

    void Configure(const nlohmann::json& values)
    {
        ApiTestFixture::Configure(values);
        executor->InitializeApiExecutor();
        executor->maxAllowedRetries = 0;
    }

    std::size_t RequestsFor(const std::string& req) const
    {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.Param("req") == req ? 1 : 0;
        }
        return count;
    }

    testsupport::ScreenDriver driver{app};
    StateHost* host = nullptr;
    bool finished = false;
};

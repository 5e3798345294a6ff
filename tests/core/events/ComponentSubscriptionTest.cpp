/*
 * Follows events from the bus to an engine component and to a plain listener. Screen subscribes in
 * Awake and holds the subscription as a member, so destroying its object is what ends the hearing.
 * The handler counts in a variable outside the component, which stays readable once the component
 * is gone. The second test records calls by name to see which handlers one event object reaches.
 */
#include "support/CoreFixture.h"

#include "core/events/ClubImageCustomizationEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

using platform::engine::GameObject;
using platform::engine::Ref;
namespace Customization = EventSystems::ClubImageCustomization;

namespace {

int heard = 0;

// Subscribes when created and relies on its end to stop hearing.
class Screen : public platform::engine::Component {
public:
    void OnLanguageUpdated(EventSystems::LanguageUpdated) { ++heard; }

protected:
    void Awake() override
    {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&Screen::OnLanguageUpdated>(this));
    }

private:
    EventSystems::Subscription languageUpdated;
};

class ComponentSubscriptionTest : public CoreFixture {};

TEST_F(ComponentSubscriptionTest, SubscriptionEndsWithItsComponent)
{
    heard = 0;
    platform::engine::Application app;
    Ref<GameObject> object = GameObject::Create("Screen");
    Ref<Screen> screen = &object->AddComponent<Screen>();
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    EXPECT_EQ(heard, 1);

    // The object is freed by a later frame, not by this call. The trigger before RunFrame covers
    // the time in between, the one after it covers the freed component.
    platform::engine::Object::Destroy(object);
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    app.RunFrame(1.0f / 60.0f);
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    EXPECT_EQ(heard, 1) << "no event reaches a destroyed component, before or after it is freed";

    // A new component, perhaps at the same address, neither inherits nor removes the old one.
    Ref<GameObject> next = GameObject::Create("Screen");
    Ref<Screen> nextScreen = &next->AddComponent<Screen>();
    // An equal callback built anew is enough to unsubscribe. The count stays at 1 only if this
    // removes the new screen's own subscription and the old one left nothing behind.
    Core::events->Unsubscribe(EventSystems::Callback<&Screen::OnLanguageUpdated>(nextScreen.Get()));
    Core::events->Trigger(EventSystems::LanguageUpdated{});
    EXPECT_EQ(heard, 1);
}

struct ColourListener {
    std::vector<std::string> calls;
    void OnCrestSecondary(std::shared_ptr<Customization::Crest::SecondaryColorSelected> obj)
    {
        calls.push_back("crest secondary " + std::to_string(static_cast<int>(obj->CustomizationItem)));
    }
    void OnLocalPrimary(std::shared_ptr<Customization::LocalJersey::PrimaryColorSelected>)
    {
        calls.push_back("local primary");
    }
    void OnAnyColour(std::shared_ptr<Customization::ColorSelectedEvent>) { calls.push_back("base"); }
};

TEST_F(ComponentSubscriptionTest, ColourPicksReachOnlyTheirOwnClass)
{
    ColourListener listener;
    // A subscription ends with the object that holds it, so the result must be handed to Keep;
    // dropped here, it would end with the statement and the listener would hear nothing.
    Keep(Core::events->Subscribe(EventSystems::Callback<&ColourListener::OnCrestSecondary>(&listener)));
    Keep(Core::events->Subscribe(EventSystems::Callback<&ColourListener::OnLocalPrimary>(&listener)));
    Keep(Core::events->Subscribe(EventSystems::Callback<&ColourListener::OnAnyColour>(&listener)));

    auto pick = std::make_shared<Customization::Crest::SecondaryColorSelected>();
    pick->CustomizationItem = static_cast<CustomizationItem>(2);
    // The pointer's static type picks the handlers. OnAnyColour takes the base class and therefore
    // stays silent, and the 2 set above comes back in the recorded text.
    Core::events->Trigger(pick);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"crest secondary 2"}));
}

} // namespace

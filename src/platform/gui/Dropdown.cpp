/*
 * Runs the dropdown's open list from clone to removal. Show clones the list, adds one toggle row
 * per option and sorts it far above the root canvas, with a screen-wide blocker just below; a row
 * or the blocker then calls Hide. `expanded` and `list` end at different times: Hide clears the
 * first at once, while `list` stays set through the fade until DestroyList empties it, and Show
 * refuses while either is set. Choices go through Set, which clamps, refreshes the caption and
 * only then notifies.
 */
#include "platform/gui/Dropdown.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutItem.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Toggle.h"
#include "platform/log/PlatformLog.h"
#include "platform/tween/TweenManager.h"

namespace platform::gui {

namespace {

// Lifts the open list over the whole screen, and the blocker just under it.
constexpr int LIST_SORT_ORDER = 30000;

// Climbs to the top and keeps the last match, so the outermost canvas wins; a canvas that
// overrides sorting is passed over. Null when there is none.
Canvas* RootCanvas(engine::GameObject& from)
{
    Canvas* root = nullptr;
    for (engine::Ref<engine::GameObject> at(&from); at; at = at->Parent()) {
        if (auto canvas = at->GetComponent<Canvas>(); canvas && !canvas->overrideSorting) root = canvas.Get();
    }
    return root;
}

// The open list takes the height of its rows, so none is cut, but stops at the bottom of the
// screen's safe area, where it scrolls instead.
void FitListToRows(engine::GameObject& owner, engine::GameObject& list, engine::GameObject& content)
{
    auto listRect = list.GetComponent<RectTransform>();
    auto ownerRect = owner.GetComponent<RectTransform>();
    if (!listRect || !ownerRect) return;
    // Whatever the list draws around its scrolling viewport stays.
    float frame = 0;
    // A list 300 high around a viewport of 280 keeps a frame of 20. When the rows sit in the list
    // itself the frame is 0.
    if (&content != &list && content.Parent()) {
        if (auto viewport = content.Parent()->GetComponent<RectTransform>()) {
            frame = std::max(listRect->Size().y - viewport->Size().y, 0.0f);
        }
    }
    float wanted = LayoutRebuilder::ItemFor(content).preferred.y + frame;
    const math::Rect world = ownerRect->WorldRect();
    const float local = ownerRect->Size().y;
    const float pixelsPerUnit = local > 0 ? world.height / local : 1.0f;
    if (pixelsPerUnit > 0) {
        // Room below the dropdown in its own units: with its rectangle at y 500, the safe area at
        // 100 and 2 pixels per unit it is 200, so a list wanting 350 gets 200.
        const float room = (world.y - Screen::SafeArea().y) / pixelsPerUnit;
        wanted = std::min(wanted, std::max(room, 0.0f));
    }
    listRect->SetSizeWithCurrentAnchors(1, wanted);
}

} // namespace

void Dropdown::SetValue(int v)
{
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v)
{
    Set(v, false);
}

void Dropdown::Set(int v, bool notify)
{
    // Of three options, 7 becomes 2 and -1 becomes 0; with no options the value is 0. An unchanged
    // value returns before any refresh or event.
    v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
    if (v == value) return;
    value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) options.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // `value` is never negative, but it can lie past the end once `options` has been shortened
    // directly; the caption then goes blank.
    const Option* shown = value < int(options.size()) ? &options[std::size_t(value)] : nullptr;
    if (captionText) captionText->SetText(shown ? shown->text : std::string());
    if (captionImage) {
        captionImage->sprite = shown ? shown->sprite : std::string();
        captionImage->SetEnabled(shown && !shown->sprite.empty());
    }
}

engine::Ref<engine::GameObject> Dropdown::BuildList()
{
    if (!listTemplate) {
        log::PlatformLog::Write(
            log::PlatformLog::Kind::WARNING, "[Dropdown] " + GetGameObject().Name() + " has no list template");
        return {};
    }
    // Renamed and kept inactive before anything on it wakes, so that its components know the
    // shown list from the template it was made from.
    const engine::Template clone([this](engine::GameObject& root) {
        listTemplate.Build(root);
        root.SetActive(false);
        root.SetName(LIST_NAME);
    });
    return engine::Instantiate(clone, &GetGameObject());
}

void Dropdown::Show()
{
    if (expanded || list || !IsActiveAndEnabled() || !IsInteractable()) return;
    engine::Ref<engine::GameObject> made = BuildList();
    if (!made) return;
    Canvas* root = RootCanvas(GetGameObject());
    int baseOrder = root ? root->sortOrder : 0;

    auto listCanvas = made->GetComponent<Canvas>();
    Canvas& canvas = listCanvas ? *listCanvas : made->AddComponent<Canvas>();
    canvas.overrideSorting = true;
    // A root order of 5 puts the list at 30005 and the blocker at 30004.
    canvas.sortOrder = baseOrder + LIST_SORT_ORDER;
    // Hide fades through this group; without one it destroys the list at once.
    if (!made->GetComponent<CanvasGroup>()) made->AddComponent<CanvasGroup>();

    if (root) {
        engine::GameObject& shield = root->GetGameObject().CreateChild("Blocker");
        shield.AddComponent<RectTransform>(RectSpec::Stretch());
        Canvas& shieldCanvas = shield.AddComponent<Canvas>();
        shieldCanvas.overrideSorting = true;
        shieldCanvas.sortOrder = baseOrder + LIST_SORT_ORDER - 1;
        // The clear image gives the pointer something to hit; the button beside it turns that
        // touch into Hide.
        shield.AddComponent<Image>(std::string(), render::CLEAR);
        shield.AddComponent<Button>().onClick.AddListener(this, [this] { Hide(); });
        blocker = engine::Ref<engine::GameObject>(&shield);
    }

    engine::Ref<engine::GameObject> content = made->Find("Viewport/Content");
    if (!content) content = made->Find("Content");
    if (!content) content = made;
    for (int i = 0; i < int(options.size()); ++i) {
        engine::Ref<engine::GameObject> row = engine::Instantiate(itemTemplate, content);
        if (!row) continue;
        row->SetName("Item " + std::to_string(i) + ": " + options[std::size_t(i)].text);
        if (auto label = row->Find("Item Label"); label && label->GetComponent<Label>()) {
            label->GetComponent<Label>()->SetText(options[std::size_t(i)].text);
        }
        if (auto image = row->Find("Item Image"); image && image->GetComponent<Image>()) {
            image->GetComponent<Image>()->sprite = options[std::size_t(i)].sprite;
        }
        if (auto toggle = row->GetComponent<Toggle>()) {
            toggle->SetIsOnWithoutNotify(i == value);
            // Closes whichever way the toggle went, so a press on the row already chosen also
            // shuts the list; Set then sees no change and stays silent.
            toggle->onValueChanged.AddListener(this, [this, i](bool) {
                Hide();
                SetValue(i);
            });
        }
    }
    // Set before activation, so whatever wakes with the list finds the dropdown already expanded.
    // That code may also close it and empty `list`, hence the test before fitting.
    list = made;
    expanded = true;
    made->SetActive(true);
    if (list) FitListToRows(GetGameObject(), *list, *content);
}

void Dropdown::Hide()
{
    if (!expanded) return;
    expanded = false;
    engine::Object::Destroy(blocker);
    blocker = {};
    engine::Ref<CanvasGroup> group = list ? list->GetComponent<CanvasGroup>() : engine::Ref<CanvasGroup>();
    if (!group || fadeDuration <= 0 || !IsActiveAndEnabled()) {
        DestroyList();
        return;
    }
    // A list on its way out takes no touch: they reach what lies under it.
    group->interactable = false;
    group->blocksRaycasts = false;
    // The callbacks keep their own reference to the group and test it, because OnDisable can
    // destroy the list in mid-fade.
    fade = tween::TweenManager::Current().To<float>(
        *this, [group] { return group ? group->alpha : 0.0f; },
        [group](float alpha) {
            if (group) group->alpha = alpha;
        },
        0.0f, fadeDuration);
    fade->SetEase(tween::Ease::LINEAR).SetIgnoreTimeScale(true).OnComplete([this] { DestroyList(); });
}

void Dropdown::DestroyList()
{
    // The fade stops before the list it works on goes. Emptying `list` is what lets Show open
    // again.
    if (fade) fade->Kill();
    fade.reset();
    engine::Object::Destroy(list);
    list = {};
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    // During the fade `expanded` is already false, so a click goes to Show, which does nothing
    // while `list` is set.
    if (expanded) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Awake()
{
    Selectable::Awake();
    if (!captionText) {
        if (auto label = GetGameObject().Find("Label")) captionText = label->GetComponent<Label>();
    }
}

void Dropdown::Start()
{
    if (auto design = GetGameObject().Find("Template")) design->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable()
{
    // Hide may only start a fade; DestroyList right after cuts it short, so the list does not
    // outlast the disabling.
    Hide();
    DestroyList();
    Selectable::OnDisable();
}

} // namespace platform::gui

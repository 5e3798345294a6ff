/*
 * Forwards a button click, or a direct call, to the shared bubble with this control's rectangle,
 * text and size. Without a shared bubble or a rectangle the request is dropped silently.
 */
#include "ui/contextinfo/ContextInfoOpener.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/RectTransform.h"

void ContextInfoOpener::Awake()
{
    // References assigned beforehand win; the lookup only fills empty ones.
    if (!rect) rect = GetComponent<platform::gui::RectTransform>();
    if (!button) button = GetComponent<platform::gui::Button>();
    if (button) button->onClick.AddListener(this, [this] { OpenContextInfo(); });
}

void ContextInfoOpener::OpenContextInfo()
{
    if (Core::contextInfo && rect) Core::contextInfo->OpenContextInfo(*rect, localizationKeyToUse.key, boxWidth);
}

void ContextInfoOpener::OpenContextInfoWithoutLocalizationMessage(const std::string& notLocalizedMessage)
{
    if (Core::contextInfo && rect) Core::contextInfo->OpenNotLocalizedContextInfo(*rect, notLocalizedMessage, boxWidth);
}

/*
 * Listens to the dropdown on its own object and shows the content at the chosen index.
 */
#include "server/selectors/AlignementViewDropdownBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Dropdown.h"

void AlignementViewDropdownBehaviour::Awake()
{
    if (auto dropdown = GetGameObject().GetComponent<platform::gui::Dropdown>()) {
        dropdown->onValueChanged.AddListener(this, [this](int value) { OnDropdownValueChanged(value); });
    }
}

void AlignementViewDropdownBehaviour::OnDropdownValueChanged(int newValue)
{
    // An empty entry still keeps its index; a value beyond the list hides every content.
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (contents[i]) contents[i]->SetActive(int(i) == newValue);
    }
}

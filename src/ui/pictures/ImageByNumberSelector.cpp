/*
 * Turns a level into one active picture and a fill amount for a partial star. SetLevel splits the
 * level into a whole index and a remainder; ShowImage activates the picture at that index and has
 * the star moved to suit it, a step subclasses can override, and ShowFinalFilledImage writes the
 * remainder. OnCreated has to run before that, since it builds the picture list and the matching
 * list of rectangles.
 */
#include "ui/pictures/ImageByNumberSelector.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <cmath>
#include <string>

using platform::gui::RectTransform;

void ImageByNumberSelector::Awake()
{
    OnCreated();
}

void ImageByNumberSelector::OnCreated()
{
    if (initialized) return;
    initialized = true;
    // Pictures left empty are the children "Level0", "Level1", ... and the partly filled star
    // "Partial" with its picture "Fill".
    auto& self = GetGameObject();
    if (levelImages.empty()) {
        for (int i = 0;; ++i) {
            auto level = self.Find("Level" + std::to_string(i));
            // The search ends at the first missing number, so the children must be numbered from 0
            // without gaps.
            if (!level) break;
            levelImages.push_back(level);
        }
    }
    if (!finalFilledStarContent) finalFilledStarContent = self.Find("Partial");
    if (!finalFilledStarImage && finalFilledStarContent) {
        if (auto fill = finalFilledStarContent->Find("Fill"))
            finalFilledStarImage = fill->GetComponent<platform::gui::Image>();
    }
    if (finalFilledStarContent) fillImageContentRect = finalFilledStarContent->GetComponent<RectTransform>();
    levelImagesRects.clear();
    for (const auto& image : levelImages) {
        // A missing picture still gets an empty entry, so that an index means the same picture in
        // both lists.
        levelImagesRects.push_back(
            image ? image->GetComponent<RectTransform>() : platform::engine::Ref<RectTransform>());
    }
}

void ImageByNumberSelector::SetLevel(float level)
{
    const int pictures = static_cast<int>(levelImages.size());
    // One picture cannot divide a range; it shows at any level in range.
    const float perPicture = pictures > 1 ? static_cast<float>(maxLevel) / static_cast<float>(pictures - 1) : 0.0f;
    // Six pictures and a maxLevel of 100 give 20 per picture: level 50 becomes 2.5, which is
    // picture 2 and a half-filled star, and level 100 becomes 5, the last picture with an empty
    // star.
    const float scaled = perPicture > 0.0f ? level / perPicture : 0.0f;
    const int index = static_cast<int>(std::floor(scaled));
    ShowImage(index);
    ShowFinalFilledImage(scaled - static_cast<float>(index));
}

void ImageByNumberSelector::ShowImage(int index)
{
    // An index outside the list hides every picture and leaves the star where it was.
    for (std::size_t i = 0; i < levelImages.size(); ++i) {
        if (!levelImages[i]) continue;
        const bool shown = static_cast<int>(i) == index;
        levelImages[i]->SetActive(shown);
        if (shown) UpdateFinalFillsedStarContent(index);
    }
}

void ImageByNumberSelector::ShowFinalFilledImage(float percent)
{
    if (finalFilledStarImage) finalFilledStarImage->fillAmount = percent;
}

void ImageByNumberSelector::UpdateFinalFillsedStarContent(int index)
{
    if (!fillImageContentRect || index < 0 || static_cast<std::size_t>(index) >= levelImagesRects.size()) return;
    const auto& rect = levelImagesRects[index];
    if (rect) fillImageContentRect->SetAnchoredPosition({rect->GetRect().width, 0.0f});
}

/*
 * Turns a JSON file of flag designs into sprites drawn from plain shapes, one for each allowed
 * country. Load reads the file and hands its text to FromDesigns, which reads a design per country
 * code, registers a painter for it in the sprite registry and records the sprite name under the
 * picture's file name. A country without a usable design gets a neutral flag, so a missing file
 * still yields a full set of names.
 */
#include "server/assets/FlagsDatabase.h"

#include "core/settings/GlobalConsts.h"
#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/Color.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/ReadWholeFile.h"
#include "ui/theme/Palette.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

using platform::render::Color;
using platform::render::ShapePainter;

namespace {

// Width to height. Shapes use coordinates from 0 to 1 on both axes, so a length along x is drawn
// 1.5 times longer than the same number along y.
constexpr float FLAG_ASPECT = 1.5F;
constexpr Color NEUTRAL_FIELD = Palette::FLAG_FIELD;
constexpr Color NEUTRAL_BAND = Palette::FLAG_BAND;

// A flag of plain shapes: stripes or a field, with at most a cross, a canton, a diamond and a disc.
struct FlagDesign {
    std::vector<Color> horizontal;
    std::vector<Color> vertical;
    std::optional<Color> field;
    std::optional<Color> nordicCross;
    std::optional<Color> nordicCrossInner;
    std::optional<Color> cross;
    std::optional<Color> crossInner;
    std::optional<Color> canton;
    std::optional<Color> diamond;
    std::optional<Color> disc;

    // Later shapes cover earlier ones, so the order of these steps matters: an inner cross has to
    // follow the wider cross it lies on, and stripes hide the field.
    void Paint(ShapePainter& painter) const
    {
        if (field) {
            painter.Fill(*field);
        }
        // Stripes count down from y = 1: of three, the first fills 2/3 to 1 and the last 0 to 1/3.
        // Vertical stripes count up from x = 0.
        for (std::size_t i = 0; i < horizontal.size(); ++i) {
            const float n = static_cast<float>(horizontal.size());
            painter.Box(0, 1 - static_cast<float>(i + 1) / n, 1, 1 - static_cast<float>(i) / n, horizontal[i]);
        }
        for (std::size_t i = 0; i < vertical.size(); ++i) {
            const float n = static_cast<float>(vertical.size());
            painter.Box(static_cast<float>(i) / n, 0, static_cast<float>(i + 1) / n, 1, vertical[i]);
        }
        if (nordicCross) {
            painter.Box(0.28F, 0, 0.42F, 1, *nordicCross);
            painter.Box(0, 0.4F, 1, 0.6F, *nordicCross);
        }
        if (nordicCrossInner) {
            painter.Box(0.31F, 0, 0.39F, 1, *nordicCrossInner);
            painter.Box(0, 0.45F, 1, 0.55F, *nordicCrossInner);
        }
        if (cross) {
            painter.Box(0.42F, 0.1F, 0.58F, 0.9F, *cross);
            painter.Box(0.2F, 0.4F, 0.8F, 0.6F, *cross);
        }
        if (crossInner) {
            painter.Box(0.46F, 0.1F, 0.54F, 0.9F, *crossInner);
            painter.Box(0.2F, 0.45F, 0.8F, 0.55F, *crossInner);
        }
        if (canton) {
            painter.Box(0, 0.46F, 0.4F, 1, *canton);
        }
        if (diamond) {
            painter.Polygon({{0.5F, 0.9F}, {0.92F, 0.5F}, {0.5F, 0.1F}, {0.08F, 0.5F}}, *diamond);
        }
        if (disc) {
            // Radii of 0.2 and 0.3 make the disc round, because 0.2 of the width is 0.2 * 1.5 =
            // 0.3 of the height.
            painter.Ellipse(0.5F, 0.5F, 0.2F, 0.3F, *disc);
        }
    }
};

// Gives no colour for a member that is absent or not a string. The contains check comes first
// because reading a missing key of a const JSON object is undefined.
std::optional<Color> ColorOf(const nlohmann::json& design, const char* member)
{
    if (!design.contains(member) || !design[member].is_string()) {
        return std::nullopt;
    }
    return Color::FromHex(design[member].get<std::string>());
}

std::vector<Color> ColorsOf(const nlohmann::json& design, const char* member)
{
    std::vector<Color> colors;
    if (design.contains(member) && design[member].is_array()) {
        for (const auto& entry : design[member]) {
            // An entry that gives no colour is dropped and the others share the space: three
            // entries with one bad make two halves.
            if (auto color = entry.is_string() ? Color::FromHex(entry.get<std::string>()) : std::nullopt) {
                colors.push_back(*color);
            }
        }
    }
    return colors;
}

FlagDesign ReadDesign(const nlohmann::json& design)
{
    FlagDesign flag;
    flag.horizontal = ColorsOf(design, "horizontal");
    flag.vertical = ColorsOf(design, "vertical");
    flag.field = ColorOf(design, "field");
    flag.nordicCross = ColorOf(design, "nordicCross");
    flag.nordicCrossInner = ColorOf(design, "nordicCrossInner");
    flag.cross = ColorOf(design, "cross");
    flag.crossInner = ColorOf(design, "crossInner");
    flag.canton = ColorOf(design, "canton");
    flag.diamond = ColorOf(design, "diamond");
    flag.disc = ColorOf(design, "disc");
    return flag;
}

FlagDesign NeutralDesign()
{
    FlagDesign flag;
    flag.field = NEUTRAL_FIELD;
    flag.horizontal = {NEUTRAL_FIELD, NEUTRAL_BAND, NEUTRAL_FIELD};
    return flag;
}

} // namespace

FlagsDatabase FlagsDatabase::Load(const std::filesystem::path& designsFile)
{
    return FromDesigns(platform::storage::ReadWholeFile(designsFile).ValueOr(""), designsFile.string(),
        platform::render::SpriteRegistry::Shared());
}

FlagsDatabase FlagsDatabase::FromDesigns(
    std::string_view designsText, std::string_view source, platform::render::SpriteRegistry& sprites)
{
    auto parsed = platform::json::ParseBounded(designsText);
    nlohmann::json designs = parsed ? std::move(parsed).Value() : nlohmann::json();
    if (!designs.is_object()) {
        platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING,
            "[Streaming Asset Loader] Could not read the flag designs " + std::string(source));
        // With an empty object the lookups below find nothing, so the loop still runs and falls
        // back to the neutral design.
        designs = nlohmann::json::object();
    }
    FlagsDatabase database;
    for (const auto& code : GlobalConsts::ALLOWED_COUNTRIES()) {
        const std::string sprite = "flag_" + code;
        // A sprite registered earlier is kept, so a second load with other designs does not redraw
        // it.
        if (!sprites.Contains(sprite)) {
            const FlagDesign design
                = designs.contains(code) && designs[code].is_object() ? ReadDesign(designs[code]) : NeutralDesign();
            // The painter holds its own copy of the design, since the loop's local is gone after
            // this round.
            sprites.Register(
                sprite, [design](ShapePainter& painter) { design.Paint(painter); }, FLAG_ASPECT);
        }
        database.Flags[code + ".png"] = sprite;
    }
    return database;
}

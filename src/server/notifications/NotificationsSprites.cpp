/*
 * Links message actions to picture names and makes sure those pictures exist. The pictures are
 * drawn in code: DESIGNS pairs a name with a draw function, and Standard registers the absent ones
 * before it returns the table. Only the name strings join the two lists, so a sprite named in the
 * table needs an entry of the same name in DESIGNS.
 */
#include "server/notifications/NotificationsSprites.h"

#include "platform/render/Color.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"
#include "ui/theme/Palette.h"

#include <algorithm>

using Action = NotificationMessageModel::NotificationAction;
using platform::render::Color;
using platform::render::ShapePainter;

namespace {

constexpr Color BADGE = Palette::ACTION;
constexpr Color MARK = Palette::WHITE;

void Badge(ShapePainter& p)
{
    // Centre 0.5 and radius 0.48 reach from 0.02 to 0.98, a thin margin inside the unit square.
    // The designs call this first because their marks are painted over it.
    p.Ellipse(0.5f, 0.5f, 0.48f, 0.48f, BADGE);
}

// draw is a plain function pointer, so the lambdas below cannot capture anything.
struct Design {
    const char* name;
    void (*draw)(ShapePainter&);
};

// White marks on a round badge: a building, a shirt, a ring, a player and a gavel.
const Design DESIGNS[] = {
    {"inbox_icon_building",
        [](ShapePainter& p) {
            Badge(p);
            p.Box(0.28f, 0.25f, 0.72f, 0.62f, MARK);
            // The roof rests on the box's edge at 0.62 and peaks at 0.8, so larger y is higher. It
            // overhangs the walls by 0.06 on each side.
            p.Polygon({{0.22f, 0.62f}, {0.78f, 0.62f}, {0.5f, 0.8f}}, MARK);
        }},
    {"inbox_icon_formation",
        [](ShapePainter& p) {
            Badge(p);
            p.Box(0.35f, 0.22f, 0.65f, 0.7f, MARK);
            p.Polygon({{0.2f, 0.7f}, {0.8f, 0.7f}, {0.7f, 0.55f}, {0.3f, 0.55f}}, MARK);
        }},
    {"inbox_icon_sponsors",
        [](ShapePainter& p) {
            Badge(p);
            p.Ring(0.5f, 0.5f, 0.28f, 0.16f, MARK);
            p.Box(0.46f, 0.2f, 0.54f, 0.8f, MARK);
        }},
    {"inbox_icon_daily_player",
        [](ShapePainter& p) {
            Badge(p);
            // The head's lower edge is at 0.64 - 0.13 = 0.51, which leaves a gap of 0.05 above the
            // shoulders at 0.46.
            p.Ellipse(0.5f, 0.64f, 0.13f, 0.13f, MARK);
            p.Polygon({{0.26f, 0.22f}, {0.74f, 0.22f}, {0.66f, 0.46f}, {0.34f, 0.46f}}, MARK);
        }},
    {"inbox_icon_auctions",
        [](ShapePainter& p) {
            Badge(p);
            p.Box(0.3f, 0.55f, 0.7f, 0.72f, MARK);
            p.Box(0.46f, 0.2f, 0.54f, 0.55f, MARK);
            p.Box(0.25f, 0.18f, 0.75f, 0.26f, MARK);
        }},
};

void RegisterMissing()
{
    auto& sprites = platform::render::SpriteRegistry::Shared();
    for (const Design& design : DESIGNS) {
        // Names already registered are left alone, so repeated calls do not replace a picture.
        if (!sprites.Contains(design.name)) {
            sprites.Register(design.name, design.draw);
        }
    }
}

} // namespace

const std::string* NotificationsSprites::Find(Action action) const
{
    // The first pair with the action wins. The returned pointer leads into pairs, so it holds only
    // while this table lives and the vector is not changed.
    auto found = std::find_if(pairs.begin(), pairs.end(), [action](const Pair& p) { return p.action == action; });
    return found == pairs.end() ? nullptr : &found->sprite;
}

NotificationsSprites NotificationsSprites::Standard()
{
    RegisterMissing();
    NotificationsSprites table;
    // The three formation actions share one picture. NONE has no pair, so Find returns nullptr for
    // it.
    table.pairs = {
        {Action::GOTO_BUILDING, "inbox_icon_building"},
        {Action::GOTO_FORMATION_PLAYER_RETIRED, "inbox_icon_formation"},
        {Action::GOTO_FORMATION_PLAYER_CONTRACT_EXPIRED, "inbox_icon_formation"},
        {Action::GOTO_FORMATION_PLAYER_ADDED, "inbox_icon_formation"},
        {Action::GOTO_SPONSORS, "inbox_icon_sponsors"},
        {Action::GOTO_DAILY_PLAYER_OFFER, "inbox_icon_daily_player"},
        {Action::GOTO_AUCTIONS, "inbox_icon_auctions"},
    };
    return table;
}

/*
 * Bus events for the tutorial: its start, its end and the focus steps between, all empty, so the
 * type is the whole message.
 */
#pragma once

namespace EventSystems::Tutorial {

struct TutorialStarted {};
struct TutorialFocusTrainingCard {};
struct TutorialFocusStartTrainingButton {};
struct TutorialFocusPlayerAuction {};
struct TutorialFocusBidForPlayer {};
struct TutorialFocusSignSponsor {};
struct TutorialFocusLeaguePromoteSlots {};
struct TutorialFinished {};

} // namespace EventSystems::Tutorial

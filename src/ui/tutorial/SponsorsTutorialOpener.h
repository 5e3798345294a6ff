#pragma once

#include "ui/tutorial/TutorialScreenOpener.h"

// On the sponsors screen.
class SponsorsTutorialOpener : public TutorialScreenOpener {};

#pragma once

#include "ui/tutorial/TutorialScreenOpener.h"

// On the training screen.
class TrainingTutorialOpener : public TutorialScreenOpener {};

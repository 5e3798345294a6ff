#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

#include <string>
#include <vector>

// Opens "Debug Scene" on top of the game. In the production build it removes itself at once.
class LoadDebugScene : public platform::engine::Component {
public:
    void LoadDebug();

protected:
    void Awake() override;
};

// Closes "Debug Scene" with the back key (or Unload), dropping unsaved edits.
class UnloadDebugScene : public platform::engine::Component {
public:
    void Unload();

protected:
    void Update() override;
};

// Creates the log window when its object is created, outside production.
class LogWindowInstantiator : public platform::engine::Component {
public:
    platform::engine::Template logWindowTemplate;

protected:
    void Awake() override;
};

// Loads scenes of a list by position or name. Nothing in the client calls it.
class SceneManagerScript : public platform::engine::Component {
public:
    std::vector<std::string> SceneList;

    void LoadScene(int index);
    void LoadScene(const std::string& sceneName);
    void LoadRandomScene();
    void ReloadActualScene();
    // Loads the entry after the active scene and reports whether there was one.
    bool LoadNextScene();
};

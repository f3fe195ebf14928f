#pragma once
// The mission GUI. For now only the mission state lives here, so that a convoy reaching
// the end of its route can fail the mission; the GUI itself, its dialogs and the win and
// loss test grow around it.
#include "platform/world/FieldList.h"

/// The mission state, process-wide.
enum GameStates { PLAY = 0, PAUSED = 1, COMPLETED = 2, FAILED = 3 };

class GamePlayGUI {
public:
    /// Starts as PLAY with the process and keeps its value across scene loads.
    inline static GameStates gameState = PLAY;
    CORVANE_STATICS(GamePlayGUI, gameState)
};

#pragma once
// Every shared enumeration of the game.
#include "game/shared/AudioEnums.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/MenuEnums.h"
#include "game/shared/PhoneEnums.h"
#include "game/shared/PlayerEnums.h"
#include "game/shared/PrefsEnums.h"
#include "game/shared/SceneEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"

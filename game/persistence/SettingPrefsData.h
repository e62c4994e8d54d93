#pragma once
// The settings record passed to and from the settings screen.
#include "game/shared/PrefsEnums.h"

namespace nw::game {

struct SettingPrefsData {
    float audioBGMVolume = 1;
    float audioSFXVolume = 1;
    float audioVoiceVolume = 1;
    float cameraSensitivity = 0.8f;
    SettingGraphicType settingGraphicType = SettingGraphicType::Med;
    LanguageType languageType = LanguageType::English;

    friend bool operator==(const SettingPrefsData&, const SettingPrefsData&) = default;
};

}  // namespace nw::game

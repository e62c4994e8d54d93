#pragma once
// Which figure each character's gallery picture is taken of, and from where. The gallery renders the
// figure into a picture the first time it is needed (engine/render/TemplateSnapshot.h) and keeps it
// for the run.
//
//   {"characterWikiEnum": "Pasien", "figure": "templates/characters/patient-figure.json",
//    "eye": [0, 1.58, 1.25], "target": [0, 1.45, 0]}
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

struct CharacterPortraitData {
    CharacterWikiEnum characterWikiEnum = CharacterWikiEnum::Anak_Kecil;
    TemplateRef figure;
    // Relative to the figure's origin (its feet).
    Vector3 eye{0, 1.55f, 1.3f};
    Vector3 target{0, 1.4f, 0};
    float fieldOfView = 35;
    Color background{0.03f, 0.035f, 0.04f, 1};
};

struct CharacterPortraitsScriptableObject {
    static constexpr std::string_view kAsset = "wiki/character-portraits.json";

    std::vector<CharacterPortraitData> characterPortraitDatas;

    // The first record of that character; null when there is none.
    const CharacterPortraitData* Find(CharacterWikiEnum character) const;
};

}  // namespace nw::game

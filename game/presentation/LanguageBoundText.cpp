/*
 * Refetches a shown text when the LanguageManager's version counter moves. Bind keeps the target
 * and its fetch function in a component on the text's own object, and Update polls the counter.
 */
#include "game/presentation/LanguageBoundText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {
namespace {

int CurrentVersion() {
    const LanguageManager* language = LanguageManager::Instance();
    return language ? language->languageVersion() : 0;
}

}  // namespace

LanguageBoundText& LanguageBoundText::Bind(ui::Text& text, std::function<std::string()> fetch) {
    // Reusing the component keeps two fetches from competing for one text.
    LanguageBoundText* bound = text.gameObject().GetComponent<LanguageBoundText>();
    if (!bound) bound = &text.gameObject().AddComponent<LanguageBoundText>();
    bound->text_ = &text;
    bound->fetch_ = std::move(fetch);
    bound->Refresh();
    return *bound;
}

void LanguageBoundText::Update() {
    // One integer compared a frame; the text is fetched only when a language was applied.
    if (version_ != CurrentVersion()) Refresh();
}

void LanguageBoundText::Refresh() {
    // Recorded even when nothing can be written, so Update does not retry each frame.
    version_ = CurrentVersion();
    if (ui::Text* text = text_.Get(); text && fetch_) text->text = fetch_();
}

}  // namespace nw::game

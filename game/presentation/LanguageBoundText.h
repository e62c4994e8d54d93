#pragma once
// Keeps a shown text in the current language: it fetches its text now and again whenever a language
// is applied, so a notice, label or subtitle already on screen follows a switch of language.
//
//   LanguageBoundText::Bind(text, [id] { return TextOfMessage(id); });
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nw::ui {
class Text;
}

namespace nw::game {

class LanguageBoundText : public nw::Component {
public:
    // Puts `fetch()` into `text` now and after every change of language; a second Bind on the same
    // object replaces the first.
    static LanguageBoundText& Bind(ui::Text& text, std::function<std::string()> fetch);

    void Update() override;
    // Fetches again now.
    void Refresh();

private:
    Ref<ui::Text> text_;
    std::function<std::string()> fetch_;
    int version_ = -1;
};

}  // namespace nw::game

/*
 * Chooses the word for a language from the object's own map and writes it into the Text beside it,
 * on waking or whenever Apply is called.
 */
#include "game/panels/tg_lang_label.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/localized_text.h"
#include "game/core/tg_help_utils.h"

void TGLangLabel::Apply(const std::string& lang) {
    engine::Text* text = GetComponent<engine::Text>();
    if (text == nullptr) {
        engine::Log::Error("TGLangLabel on '" + GetGameObject()->Name() + "': no Text to write");
        return;
    }
    // Traditional Chinese reads the simplified words when it has none of its own.
    std::string word = TGLocalizedText(texts, lang);
    if (lang == "zh-hk" && texts.find(lang) == texts.end()) {
        if (auto it = texts.find("zh-cn"); it != texts.end())
            word = it->second;
    }
    // An empty word leaves the Text as it was instead of blanking it.
    if (!word.empty())
        text->SetText(word);
}

void TGLangLabel::Awake() {
    Apply(TGHelpUtils::SystemLanguage());
}

#pragma once

#include <map>
#include <string>

#include "engine/core/behaviour.h"

/// Puts the device language's word into the Text on its object when it wakes:
/// `texts` keyed by language code ("en", "zh-cn", "zh-hk", ...), falling back to
/// "en". Panels write their fixed words through it.
class TGLangLabel : public engine::Behaviour {
public:
    std::map<std::string, std::string> texts;

    /// Writes the text for `lang` (the fallback rules above) into the Text.
    void Apply(const std::string& lang);

protected:
    void Awake() override;
};

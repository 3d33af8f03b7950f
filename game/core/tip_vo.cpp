/*
 * Binds the tip table's column names to fields and leaves the choice of language, with its
 * fallback, to TGLocalizedText.
 */
#include "game/core/tip_vo.h"

#include "game/core/localized_text.h"

std::string TipVo::GetLang(const std::string& lang) const {
    return TGLocalizedText(LangTxt, lang);
}

const Vela::VLFieldList<TipVo>& TipVo::Fields() {
    static const Vela::VLFieldList<TipVo> fields{{"LevelID", &TipVo::LevelID},
                                                 {"LangTxt", &TipVo::LangTxt}};
    return fields;
}

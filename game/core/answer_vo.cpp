/*
 * Pairs an answer page's column names with its members and leaves the choice of language, with its
 * fallback, to TGLocalizedText.
 */
#include "game/core/answer_vo.h"

#include "game/core/localized_text.h"

std::string AnswerVo::GetLang(const std::string& lang) const {
    return TGLocalizedText(LangTxt, lang);
}

const Vela::VLFieldList<AnswerVo>& AnswerVo::Fields() {
    static const Vela::VLFieldList<AnswerVo> fields{{"LevelID", &AnswerVo::LevelID},
                                                    {"TipImg", &AnswerVo::TipImg},
                                                    {"LangTxt", &AnswerVo::LangTxt}};
    return fields;
}

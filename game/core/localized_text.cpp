/*
 * Looks texts up with find, so the map is never changed, and an entry that exists but is empty is
 * returned without trying English.
 */
#include "game/core/localized_text.h"

std::string TGLocalizedText(const std::map<std::string, std::string>& langTxt,
                            const std::string& lang) {
    if (auto it = langTxt.find(lang); it != langTxt.end()) {
        return it->second;
    }
    if (auto it = langTxt.find("en"); it != langTxt.end()) {
        return it->second;
    }
    return {};
}

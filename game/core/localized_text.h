#pragma once

#include <map>
#include <string>

/// The text of `lang` in a table's per-language map, or its "en" text when the
/// map has none for `lang` (empty when it lacks both).
std::string TGLocalizedText(const std::map<std::string, std::string>& langTxt,
                            const std::string& lang);

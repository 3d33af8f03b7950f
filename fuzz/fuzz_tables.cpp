// Loading any text into the table templates must report a failure and go on,
// never crash; a read record must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/config/tab_manager.h"

namespace {

// Used in Rec both as a list element and as a map value, so reading and writing must descend into
// a nested field list.
struct Inner {
    std::string Id;
    int Type = 0;
    static const Vela::VLFieldList<Inner>& Fields() {
        static const Vela::VLFieldList<Inner> fields{{"Id", &Inner::Id}, {"Type", &Inner::Type}};
        return fields;
    }
};

// Mixes scalars, lists, maps and nested records to exercise the reader on each kind. Having both
// keys lets one record type serve the keyed, grouped, paired and listed tables below.
struct Rec : Vela::ITabItemWith2Key<int, std::string> {
    int ID = 0;
    std::string Name;
    float Scale = 1;
    double Ratio = 0;
    bool On = false;
    std::int64_t Big = 0;
    std::vector<std::string> Tags;
    std::map<std::string, std::string> LangTxt;
    std::vector<Inner> Items;
    std::map<std::string, Inner> ByName;
    int GetKey1() const override { return ID; }
    std::string GetKey2() const override { return Name; }
    static const Vela::VLFieldList<Rec>& Fields() {
        static const Vela::VLFieldList<Rec> fields{
            {"ID", &Rec::ID},        {"Name", &Rec::Name},       {"Scale", &Rec::Scale},
            {"Ratio", &Rec::Ratio},  {"On", &Rec::On},           {"Big", &Rec::Big},
            {"Tags", &Rec::Tags},    {"LangTxt", &Rec::LangTxt}, {"Items", &Rec::Items},
            {"ByName", &Rec::ByName}};
        return fields;
    }
};

struct Keyed : Vela::CCfg1KeyMgrTemplate<Keyed, int, Rec> {};
struct Grouped : Vela::CCfg1GroupMgrTemplate<Grouped, int, Rec> {};
struct Paired : Vela::CCfg2KeyMgrTemplate<Paired, int, std::string, Rec> {};
struct Listed : Vela::CCfgListMgrTemplate<Listed, Rec> {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once, so the log is silenced on the first input only.
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Keyed keyed;
    Grouped grouped;
    Paired paired;
    Listed listed;
    // The results are ignored, since refusing the text is a valid outcome here.
    keyed.Init(text);
    grouped.Init(text);
    paired.Init(text);
    // Loaded records are round-tripped, then the index one past the end is asked for, such as 3 in
    // a table of 3.
    if (listed.Init(text)) {
        for (const auto& rec : listed.ItemTable()) {
            // The comparison is between two written texts, not with the input, whose spacing or
            // field order may differ. A mismatch aborts, which the fuzzer reports as a crash.
            const std::string json = Vela::VLJsonWrite(*rec);
            Rec back;
            Vela::VLReadError error;
            if (!Vela::VLJsonRead(json, back, error))
                std::abort();
            if (Vela::VLJsonWrite(back) != json)
                std::abort();
        }
        (void)listed[listed.ItemTable().size()];
    }
    return 0;
}

/*
 * Times separate parts of the framework: sending events, updating the schedule, running execute
 * handlers, encrypting data and reading a keyed table. Inputs are prepared before each timed loop;
 * the table benchmark also builds its manager inside the loop, because filling an empty one is
 * what it measures. Callbacks are bound to raw Listener pointers, while vectors of unique_ptr own
 * the objects, so a growing vector does not move them. The cipher benchmarks run over the same
 * sizes with and without framing so that their times can be compared.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/config/tab_manager.h"
#include "framework/event_manager.h"
#include "framework/execute_manager.h"
#include "framework/save/encrypt.h"
#include "framework/schedule.h"

namespace {

// Does nothing but count its calls, so the time measured is that of the dispatch. It serves both
// the event and the schedule benchmarks.
struct Listener : engine::Object {
    int hits = 0;
    void OnEvent(const std::string&, const Vela::VLEventArgs&) { ++hits; }
    void Tick(float) { ++hits; }
};

void BM_EventDispatch(benchmark::State& state) {
    Vela::VLEventManager events;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        Listener* l = listeners.back().get();
        // The listener is passed twice: inside the bound handler as the target, and again as the
        // owner of the registration.
        events.AddEvent("LevelWin", Vela::VLEventHandler::Bind(l, &Listener::OnEvent), l);
    }
    const std::string tag = "LevelWin";
    const Vela::VLEventArgs args{1, "L1"};
    for (auto _ : state)
        events.ExecuteEvent(tag, args);
    // Counts calls to listeners and not events: 1,000 events to 100 listeners make 100,000 items.
    // The rates for 1, 10 and 100 listeners can then be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(10)->Arg(100);

void BM_ScheduleFrame(benchmark::State& state) {
    Vela::VLSchedule scheduler;
    std::vector<std::unique_ptr<Listener>> owners;
    for (int i = 0; i < 1000; ++i) {
        owners.push_back(std::make_unique<Listener>());
        Listener* l = owners.back().get();
        // The orders cycle through 0 to 6, so the entries are added unsorted and the first update
        // has to sort them.
        scheduler.AddScheduleEntry(Vela::VLLoopHandler::Bind(l, &Listener::Tick), l, i % 7, false);
    }
    for (int i = 0; i < 100; ++i) {
        owners.push_back(std::make_unique<Listener>());
        Listener* l = owners.back().get();
        // Ten different times from 0 to 0.45, each shared by ten timers, so that the timers do not
        // all have the same one.
        scheduler.AddScheduleTimer(Vela::VLLoopHandler::Bind(l, &Listener::Tick), l,
                                   0.05f * static_cast<float>(i % 10), 1000, false);
    }
    scheduler.Update(0.016f);  // the one sort after the additions
    for (auto _ : state)
        scheduler.Update(0.016f);
}
BENCHMARK(BM_ScheduleFrame);

void BM_ExecuteHandlerAndTick(benchmark::State& state) {
    Vela::VLSchedule scheduler;
    // The manager is not handed a scheduler, so this one is made the shared instance before the
    // manager is set up.
    Vela::VLSchedule::SP(&scheduler);
    Vela::VLExecuteMgr mgr;
    mgr.Init(8);
    static int saves = 0;
    mgr.RegisterHandler(3, [] { ++saves; });
    for (auto _ : state) {
        // Asks for the same handler twice before each update, so a repeated request within one
        // frame is part of what is measured.
        mgr.ExecuteHandler(3);
        mgr.ExecuteHandler(3);
        scheduler.Update(0.016f);
    }
    benchmark::DoNotOptimize(saves);
    // The scheduler is a local, so the shared pointer is cleared before it goes out of scope.
    Vela::VLSchedule::SP(nullptr);
}
BENCHMARK(BM_ExecuteHandlerAndTick);

// Fills n bytes by a fixed rule, the same on every run. The values wrap at 256: 7, 138, then 269 -
// 256 = 13. As 131 is odd, all 256 byte values occur before the pattern repeats.
std::vector<std::uint8_t> Payload(std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return b;
}
const std::string kKey = "com.vela.escape";

void BM_Encrypt(benchmark::State& state) {
    const auto data = Payload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Vela::VLEncrypt::Encrypt(data, kKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_Decrypt(benchmark::State& state) {
    // Encrypted once, outside the loop, with the same key the loop decrypts with. The byte rate
    // below uses the plain size, so it compares directly with BM_Encrypt.
    const auto cipher =
        Vela::VLEncrypt::Encrypt(Payload(static_cast<std::size_t>(state.range(0))), kKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(Vela::VLEncrypt::Decrypt(cipher, kKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The bare cipher in place over the same number of words: what framing costs is
// the difference to the two above.
void BM_BareXxteaEncrypt(benchmark::State& state) {
    // A quarter of the byte count plus one extra word: 1,024 bytes give 257 words.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(state.range(0)) / 4 + 1, 0x12345678);
    const std::uint32_t k[4] = {1, 2, 3, 4};
    for (auto _ : state) {
        // Works in place, so each pass encrypts the output of the one before. ClobberMemory makes
        // the compiler treat the words as read, so the work cannot be dropped.
        Vela::VLEncrypt::EncryptWords(words, k);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_BareXxteaDecrypt(benchmark::State& state) {
    // These words were never encrypted. That does not matter for timing, as the number of XXTEA
    // rounds follows from the word count and not from the contents.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(state.range(0)) / 4 + 1, 0x12345678);
    const std::uint32_t k[4] = {1, 2, 3, 4};
    for (auto _ : state) {
        Vela::VLEncrypt::DecryptWords(words, k);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// 1 KiB, 64 KiB and 1 MiB. The four lists have to stay the same for the framed and bare times to
// be comparable.
BENCHMARK(BM_Encrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_BareXxteaEncrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Decrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_BareXxteaDecrypt)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

// One row of the table. Fields ties each JSON key to a member, so its names have to match the keys
// written in the benchmark's text, and GetKey1 supplies the key the row is filed under.
struct LevelRec : Vela::ITabItemWith1Key<int> {
    int ID = 0;
    std::string Path;
    int Order = 0;
    std::map<std::string, std::string> LangTxt;
    int GetKey1() const override { return ID; }
    static const Vela::VLFieldList<LevelRec>& Fields() {
        // Built on the first call and then shared, so rows do not pay for the list again.
        static const Vela::VLFieldList<LevelRec> fields{{"ID", &LevelRec::ID},
                                                        {"Path", &LevelRec::Path},
                                                        {"Order", &LevelRec::Order},
                                                        {"LangTxt", &LevelRec::LangTxt}};
        return fields;
    }
};
// Passes itself to its base template along with the key type and the row type, so all its
// behaviour comes from the template.
struct LevelMgr : Vela::CCfg1KeyMgrTemplate<LevelMgr, int, LevelRec> {};

void BM_KeyedTableInit10k(benchmark::State& state) {
    std::string text = "[";
    for (int i = 0; i < 10000; ++i) {
        if (i)
            text += ",";
        // Row 0 has path "Level0" and order 10000, row 9999 has order 1: Order falls as ID rises,
        // so the two never sort the same way. The nested LangTxt object exercises the map field.
        text += R"({"ID":)" + std::to_string(i) + R"(,"Path":"Level)" + std::to_string(i) +
                R"(","Order":)" + std::to_string(10000 - i) +
                R"(,"LangTxt":{"en":"Find the key","zh-cn":"找到钥匙"}})";
    }
    text += "]";
    for (auto _ : state) {
        // A new manager for each pass, so that Init starts from an empty table. Destroying the
        // filled table falls within the measured time as well.
        LevelMgr mgr;
        if (!mgr.Init(text))
            state.SkipWithError("Init failed");
        benchmark::DoNotOptimize(mgr.ItemTable().size());
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_KeyedTableInit10k)->Unit(benchmark::kMillisecond);

}  // namespace

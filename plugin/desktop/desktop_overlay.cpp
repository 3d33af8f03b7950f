/*
 * Draws the desktop ads and dialogs on a canvas of its own and turns clicks on them into calls on
 * the shared state. EnsureOverlay creates the canvas or rebinds it to another state, and Build
 * lays out the ad views, hidden. Each Update waits for the state's worker, then Sync copies what
 * it needs under the state's lock, releases it and adjusts the views from the copy. Buttons look
 * up the overlay's state at the moment of the click, and a later Sync shows the outcome.
 */
#include "plugin/desktop/desktop_overlay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app/app.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "plugin/desktop/desktop_state.h"

namespace Vela::Desktop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Splits 0xRRGGBB into channels from 0 to 1: 0xF28C38 gives 242/255, 140/255 and 56/255, about
// 0.95, 0.55 and 0.22.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255,
            static_cast<float>((rgb >> 8) & 0xFF) / 255, static_cast<float>(rgb & 0xFF) / 255,
            alpha};
}

// The game's palette.
constexpr Color kInk = Hex(0x3B2C4F);
constexpr Color kCream = Hex(0xFFF4DE);
constexpr Color kOrange = Hex(0xF28C38);
constexpr Color kTeal = Hex(0x3FA7A0);
constexpr Color kVeil = Hex(0x1E1529, 0.6f);
constexpr Color kCurtain = Hex(0x1E1529, 0.94f);

// Sizes in design units, scaled on screen by the factor InitAds got.
constexpr float kBannerHeight = 100;
constexpr Vector2 kRectSize{600, 500};
constexpr float kDialogWidth = 540;
constexpr float kDialogMaxMessage = 640;

// With equal anchors `size` is the node's own size; with stretched anchors it is added to the
// parent's span. A size of {-100, -200} stretched over the 600 by 500 rectangle gives 500 by 300.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent->GetTransform(), true);
    engine::RectTransform* rt = go->GetRectTransform();
    rt->AnchorMin(anchorMin);
    rt->AnchorMax(anchorMax);
    rt->Pivot(pivot);
    rt->AnchoredPosition(pos);
    rt->SizeDelta(size);
    return go;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
    return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* AddImage(GameObject* go, const char* sprite, Color color, bool sliced = false) {
    auto* image = go->AddComponent<engine::Image>();
    if (sprite != nullptr)
        image->SetSprite(engine::SpriteStore::Load(sprite));
    if (sliced)
        image->SetType(engine::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

engine::Text* AddText(GameObject* go, const std::string& text, int size, Color color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->FontSize(size);
    label->SetColor(color);
    label->Alignment(align);
    // Labels take no raycasts, so a tap on one hits the graphic beneath it.
    label->RaycastTargetFlag(false);
    return label;
}

engine::Button* AddButton(GameObject* go, std::function<void()> onClick) {
    auto* button = go->AddComponent<engine::Button>();
    // Takes the graphic already on the object as its target, so the image has to be added before
    // the button.
    button->TargetGraphic(go->GetComponent<engine::Graphic>());
    button->OnClick().AddListener(std::move(onClick));
    return button;
}

// A wide labelled button.
GameObject* WideButton(const std::string& name, GameObject* parent, Vector2 pos,
                       const std::string& label, bool warm, std::function<void()> onClick,
                       float width = 240) {
    // Anchored to the bottom centre of the parent: `pos.y` runs from the parent's bottom edge to
    // the button's middle. At 80, a button 96 high covers 32 to 128.
    GameObject* go = Node(name, parent, {0.5f, 0}, {0.5f, 0}, pos, {width, 96});
    AddImage(go, warm ? "Sprites/UI/btn_wide_warm" : "Sprites/UI/btn_wide", Color::White(), true);
    AddButton(go, std::move(onClick));
    AddText(Fill("Label", go), label, 34, kCream);
    return go;
}

// The round close button of a full-screen ad, top right.
GameObject* CloseButton(GameObject* parent, std::function<void()> onClick) {
    GameObject* go = Node("Close", parent, {1, 1}, {1, 1}, {-70, -70}, {96, 96});
    AddImage(go, "Sprites/UI/btn_round", Color::White());
    AddButton(go, std::move(onClick));
    GameObject* icon = Fill("Icon", go);
    AddImage(icon, "Sprites/UI/icon_close", Color::White())->RaycastTargetFlag(false);
    return go;
}

class DesktopOverlay : public engine::Behaviour {
public:
    std::shared_ptr<DesktopSystem::State> state;

    void Build();
    void Rebind(std::shared_ptr<DesktopSystem::State> next);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct DialogView {
        engine::Ref<GameObject> root;
    };

    void Sync();
    void SyncDialogs(const std::vector<DesktopDialog>& dialogs);
    GameObject* MakeDialog(const DesktopDialog& dialog);
    float Scale() const;
    void Act(std::function<void(DesktopSystem::State&)> action);

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<GameObject> banner_, rect_, interstitial_, rewarded_, dialogs_;
    engine::Ref<GameObject> skip_, rewardedClose_;
    engine::Ref<engine::Text> countdown_;
    // Keyed by dialog id; SyncDialogs keeps it in step with the state's list.
    std::map<int, engine::Ref<GameObject>> dialogViews_;
    // The scale last given to the canvas. Zero differs from any positive scale, so the first Sync
    // applies one before dividing by it.
    float scale_ = 0;
};

engine::Ref<DesktopOverlay> g_overlay;  // main thread only

void DesktopOverlay::Act(std::function<void(DesktopSystem::State&)> action) {
    // Buttons outlive nothing: they act on whatever state the overlay draws now.
    if (state)
        action(*state);
}

void DesktopOverlay::Build() {
    GameObject* root = GetGameObject();
    canvas_ = root->GetComponent<engine::Canvas>();
    engine::Ref<DesktopOverlay> self(this);
    // Handlers hold a checked reference instead of a bare pointer, and Act picks the state at
    // click time. After a Rebind the same ad buttons thus act on the new state without being
    // rebuilt.
    auto act = [self](std::function<void(DesktopSystem::State&)> action) {
        return [self, action = std::move(action)] {
            if (self)
                self->Act(action);
        };
    };
    // Copies the id under the lock and lets go of it before Close is called; Act itself holds no
    // lock while an action runs.
    auto openAd = [](DesktopSystem::State& s) {
        std::lock_guard guard(s.lock);
        return s.openAd;
    };

    GameObject* banner =
        Node("Banner", root, {0, 0}, {1, 0}, {0, 0}, {0, kBannerHeight}, {0.5f, 0});
    AddImage(banner, nullptr, kTeal);
    AddText(Fill("Label", banner), "AD  ·  desktop banner", 32, kCream);
    banner_ = banner;

    GameObject* rect = Node("Rect", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kRectSize);
    AddImage(rect, "Sprites/UI/panel_frame", Color::White(), true);
    AddText(Node("Badge", rect, {0.5f, 1}, {0.5f, 1}, {0, -110}, {200, 80}), "AD", 56, kOrange);
    AddText(Node("Label", rect, {0, 0}, {1, 1}, {0, -30}, {-100, -200}),
            "desktop rectangle\n600 × 500", 34, kInk);
    rect_ = rect;

    GameObject* inter = Fill("Interstitial", root);
    AddImage(inter, nullptr, kCurtain);
    GameObject* card = Node("Card", inter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 700});
    AddImage(card, "Sprites/UI/panel_frame", Color::White(), true);
    AddText(Node("Title", card, {0, 1}, {1, 1}, {0, -90}, {-60, 80}), "Advertisement", 44, kOrange);
    AddText(Node("Body", card, {0, 0}, {1, 1}, {0, 0}, {-100, -200}),
            "Desktop interstitial\n\nA full-screen ad stands here.", 32, kInk);
    CloseButton(inter, act([openAd](DesktopSystem::State& s) { s.Close(openAd(s), true); }));
    interstitial_ = inter;

    GameObject* video = Fill("Rewarded", root);
    AddImage(video, nullptr, kCurtain);
    GameObject* vcard = Node("Card", video, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 700});
    AddImage(vcard, "Sprites/UI/panel_frame", Color::White(), true);
    AddText(Node("Title", vcard, {0, 1}, {1, 1}, {0, -90}, {-60, 80}), "Rewarded video", 44,
            kOrange);
    AddText(Node("Body", vcard, {0, 0.5f}, {1, 0.5f}, {0, 60}, {-80, 200}),
            "Desktop rewarded video\n\nWatch to the end for the reward.", 30, kInk);
    countdown_ = AddText(Node("Countdown", video, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {520, 70}),
                         "", 40, kInk);
    // Skip closes with false and the round button with true. Sync shows only one of the two,
    // depending on whether the video has completed.
    skip_ = WideButton("Skip", video, {0, 330}, "Skip", false,
                       act([openAd](DesktopSystem::State& s) { s.Close(openAd(s), false); }));
    rewardedClose_ =
        CloseButton(video, act([openAd](DesktopSystem::State& s) { s.Close(openAd(s), true); }));
    rewarded_ = video;

    // Created after the ad views, so dialogs are drawn over them.
    dialogs_ = Fill("Dialogs", root);

    for (GameObject* view : {banner, rect, inter, video})
        view->SetActive(false);
}

// Dialog views are dropped because they are known only by id: the new state may use the same id
// for another dialog, and SyncDialogs would then keep the old view. The ad views stay and are
// refreshed by Sync.
void DesktopOverlay::Rebind(std::shared_ptr<DesktopSystem::State> next) {
    state = std::move(next);
    for (auto& [id, view] : dialogViews_) {
        if (view)
            engine::Destroy(view.Get());
    }
    dialogViews_.clear();
    Sync();
}

// Takes the state's lock itself, so Sync calls it only after its own guard has gone.
float DesktopOverlay::Scale() const {
    float factor = 0;
    if (state) {
        std::lock_guard guard(state->lock);
        factor = state->scaleFactor;
    }
    if (factor > 0)
        return factor;
    // Before InitAds (a dialog at start-up): the game's own UI scale.
    if (GameObject* ui = GameObject::Find("VLUICanvas")) {
        if (auto* c = ui->GetComponent<engine::Canvas>())
            return c->ScaleFactor();
    }
    return 1;
}

void DesktopOverlay::Update() {
    // What the plug-in's thread owes by now is handed over before the frame goes on, so
    // a run at a fixed frame time sees its callbacks on the same frames every time.
    if (state)
        state->worker.WaitIdle();
    // The frame number is recorded only when EscapeTopmost reports true; otherwise `escapeFrame`
    // keeps its earlier value.
    if (state && engine::Input::GetKeyDown(engine::KeyCode::Escape) && state->EscapeTopmost()) {
        std::lock_guard guard(state->lock);
        state->escapeFrame = engine::Time::FrameCount();
    }
    Sync();
}

// Works in two halves: a snapshot under the lock, then changes to the views without it. The
// rewarded countdown also advances here, so it stands still while the overlay is down.
void DesktopOverlay::Sync() {
    bool up = false;
    bool bannerOn = false, rectOn = false;
    int rectX = 0, rectY = 0;
    std::string open;
    bool completed = false;
    bool completeNow = false;
    float remaining = 0;
    std::vector<DesktopDialog> dialogs;
    if (state) {
        std::lock_guard guard(state->lock);
        up = state->overlayUp;
        // One view serves each kind. If several rectangle ads are visible, the last one reached by
        // the loop sets the position.
        for (auto& [id, ad] : state->ads) {
            if (!ad.created || !ad.visible || !ad.loaded)
                continue;
            AdKind kind = KindOf(id);
            if (kind == AdKind::Banner) {
                bannerOn = true;
            } else if (kind == AdKind::Rect) {
                rectOn = true;
                rectX = ad.x;
                rectY = ad.y;
            }
        }
        open = state->openAd;
        if (!open.empty()) {
            DesktopSystem::State::Ad& ad = state->ads[open];
            if (KindOf(open) == AdKind::Rewarded && !ad.completed && up) {
                // Real time: game time stands still under the video.
                ad.remaining -= engine::Time::UnscaledDeltaTime();
                // With 0.010 s left and a frame of 0.016 s the rest is -0.006, so the video
                // completes now; the displayed value is clamped to 0 below.
                completeNow = ad.remaining <= 0;
            }
            // Counts a completion found in this frame, so the close button replaces Skip at once
            // although Complete has not been called yet.
            completed = ad.completed || completeNow;
            remaining = std::max(0.0f, ad.remaining);
        }
        dialogs = state->dialogs;
    }
    if (completeNow)
        state->Complete(open);

    // On the game's camera, like its own UI, so that world and screen points of the
    // controls agree for everything that converts them (scripted input, raycasts).
    float scale = Scale();
    engine::Camera* camera = engine::Camera::Main();
    // The overlay outlives scene loads while the main camera may change, so both camera and scale
    // are compared each time and applied only on a difference.
    if (canvas_ && (scale != scale_ || camera != camera_.Get())) {
        scale_ = scale;
        camera_ = camera;
        canvas_->ScaleFactor(scale);
        canvas_->WorldCamera(camera);
    }

    banner_->SetActive(up && bannerOn);
    rect_->SetActive(up && rectOn);
    if (up && rectOn) {
        // The plug-in's point is in pixels from the top-left; the canvas is centred.
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        // Moves the origin to the centre, flips y and converts pixels to design units. On a 1920
        // by 1080 screen at scale 2, the point (660, 240) becomes (-150, 150).
        rect_->GetRectTransform()->AnchoredPosition({(static_cast<float>(rectX) - w / 2) / scale_,
                                                     (h / 2 - static_cast<float>(rectY)) / scale_});
    }
    // Banner here means that no full-screen ad is open: neither of the two views below matches it.
    AdKind kind = open.empty() ? AdKind::Banner : KindOf(open);
    interstitial_->SetActive(up && kind == AdKind::Interstitial);
    rewarded_->SetActive(up && kind == AdKind::Rewarded);
    if (up && kind == AdKind::Rewarded) {
        skip_->SetActive(!completed);
        rewardedClose_->SetActive(completed);
        // Rounding up shows 4.2 s as 5 and keeps the last fraction at 1, so the text changes to
        // the earned message without showing 0.
        countdown_->SetText(
            completed
                ? std::string("Reward earned")
                : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s");
    }
    // With the overlay down an empty list is passed, which removes the dialog views.
    SyncDialogs(up ? dialogs : std::vector<DesktopDialog>{});
}

// The first pass drops views whose dialog has closed or whose object is gone; the second makes
// what is missing, so a lost view of an open dialog is rebuilt in the same call. An existing view
// is not updated if its dialog's text changes.
void DesktopOverlay::SyncDialogs(const std::vector<DesktopDialog>& dialogs) {
    for (auto it = dialogViews_.begin(); it != dialogViews_.end();) {
        bool open = std::any_of(dialogs.begin(), dialogs.end(),
                                [&](const DesktopDialog& d) { return d.id == it->first; });
        if (open && it->second) {
            ++it;
            continue;
        }
        if (it->second)
            engine::Destroy(it->second.Get());
        // erase returns the next entry, so the iterator is advanced by hand only in the branch
        // that keeps a view.
        it = dialogViews_.erase(it);
    }
    for (const DesktopDialog& d : dialogs) {
        if (dialogViews_.count(d.id) == 0)
            dialogViews_[d.id] = MakeDialog(d);  // a later child: newest on top
    }
}

GameObject* DesktopOverlay::MakeDialog(const DesktopDialog& d) {
    engine::Ref<DesktopOverlay> self(this);
    const int id = d.id;
    // Captures the id rather than the dialog, which is only a reference into the snapshot Sync
    // took. Answer therefore finds the dialog in the state by id.
    auto answer = [self, id](bool submit) {
        return [self, id, submit] {
            if (self && self->state)
                self->state->Answer(id, submit);
        };
    };

    GameObject* view = Fill("Dialog" + std::to_string(id), dialogs_.Get());
    // The veil takes every tap; a dialog without buttons is closed by a tap on it.
    GameObject* veil = Fill("Backdrop", view);
    AddImage(veil, nullptr, kVeil);
    if (d.form == DesktopDialog::Form::NoButton)
        AddButton(veil, answer(false))->SetTransition(engine::Selectable::Transition::None);

    const float inner = kDialogWidth - 80;
    // The height of 300 is provisional; the real one is set at the end, once the message has been
    // measured. The contents hang from the top or bottom edge and follow the change.
    GameObject* panel =
        Node("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kDialogWidth, 300});
    AddImage(panel, "Sprites/UI/panel_frame", Color::White(), true);

    // Running distance from the panel's top edge, which ends up as the panel's height. A title, a
    // message of 40 and a button row give 40 + 70 + 40 + 30 + 140 = 320.
    float top = 40;
    if (!d.title.empty()) {
        AddText(Node("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -top}, {inner, 56}, {0.5f, 1}),
                d.title, 38, kOrange);
        top += 70;
    }
    GameObject* msg =
        Node("Message", panel, {0.5f, 1}, {0.5f, 1}, {0, -top}, {inner, 10}, {0.5f, 1});
    engine::Text* text = AddText(msg, d.message, 32, kInk, engine::TextAnchor::UpperCenter);
    text->HorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    text->VerticalOverflow(engine::VerticalWrapMode::Truncate);
    // Measured after the width of 460 and wrapping are set, since both decide the number of lines.
    // Short text still gets 40 units, and text beyond 640 is cut off by the truncate mode.
    float msgHeight = std::clamp(text->PreferredHeight(), 40.0f, kDialogMaxMessage);
    msg->GetRectTransform()->SizeDelta({inner, msgHeight});
    top += msgHeight + 30;

    if (d.form == DesktopDialog::Form::Close) {
        WideButton("Close", panel, {0, 80}, d.close.empty() ? "close" : d.close, false,
                   answer(false));
        top += 140;
    } else if (d.form == DesktopDialog::Form::OK) {
        // Two buttons of 210 at -115 and 115 cover -220 to -10 and 10 to 220, which leaves a gap
        // of 20 inside the panel's half width of 270.
        WideButton("OK", panel, {-115, 80}, d.ok.empty() ? "OK" : d.ok, true, answer(true), 210);
        WideButton("Close", panel, {115, 80}, d.close.empty() ? "close" : d.close, false,
                   answer(false), 210);
        top += 140;
    } else {
        top += 10;
    }
    panel->GetRectTransform()->SizeDelta({kDialogWidth, top});
    return view;
}

// Tells the state that nothing draws it any more.
void DesktopOverlay::OnDestroy() {
    if (state) {
        std::lock_guard guard(state->lock);
        state->overlayUp = false;
    }
}

}  // namespace

// Needs a non-null state. If the overlay is not wanted, an existing one is kept and only marked
// down, and its next Sync on this state hides the views.
void EnsureOverlay(const std::shared_ptr<DesktopSystem::State>& state) {
    bool wanted;
    {
        std::lock_guard guard(state->lock);
        wanted = state->settings.overlay;
    }
    bool up = wanted && engine::App::Current() != nullptr;
    if (up && !g_overlay) {
        GameObject* go = GameObject::Create(kOverlayName, nullptr, true);
        go->HideInHierarchy(true);
        engine::DontDestroyOnLoad(go);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SortingLayerName("Overlay");
        // In front of the game's UI canvas, which stands 100 units from the camera.
        canvas->PlaneDistance(50);
        go->AddComponent<engine::GraphicRaycaster>();
        g_overlay = go->AddComponent<DesktopOverlay>();
        // Set before the comparison below, so a freshly made overlay is not rebound to the state
        // it already has.
        g_overlay->state = state;
        g_overlay->Build();
    }
    if (up && g_overlay->state != state) {
        // The old state is marked down first, or it would go on reporting an overlay that now
        // draws another. The guard ends before Rebind, which may release the last reference to
        // that state and its lock with it.
        if (g_overlay->state) {
            std::lock_guard guard(g_overlay->state->lock);
            g_overlay->state->overlayUp = false;
        }
        g_overlay->Rebind(state);
    }
    // Written last, when the views exist. The Sync inside Rebind still sees the earlier value, so
    // newly enabled views appear with the next Update.
    std::lock_guard guard(state->lock);
    state->overlayUp = up;
}

}  // namespace Vela::Desktop

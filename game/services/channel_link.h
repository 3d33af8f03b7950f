#pragma once

#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace VLChannel {

/// A component an adjustment adds that takes the adjustment's parameters.
class IChannelLink {
public:
    virtual ~IChannelLink() = default;
    virtual void ChannelLink(const std::map<std::string, std::string>& others) = 0;
};

/// Asks the channel manager to adjust `Go` (or its own object) by adjustment `ID`
/// when its object comes to life.
class ChannelLink : public engine::Behaviour {
public:
    int ID = 0;
    engine::Ref<engine::GameObject> Go;

    /// The adjustment was made already (this link came with its replacement).
    void MarkApplied() { m_Applied = true; }

protected:
    void Awake() override;

private:
    bool m_Applied = false;
};

/// Opens the store page (the adjustment's "Key1") when its button is clicked. Only
/// http and https addresses are opened.
class RateOpenUrlScript : public engine::Behaviour, public IChannelLink {
public:
    void ChannelLink(const std::map<std::string, std::string>& others) override;
    /// Opens m_URL.
    void OpenUrl();
    const std::string& URL() const { return m_URL; }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> m_Btn;
    std::string m_URL;
};

/// A click asks the Oppo game centre for its leisure page.
class OppoJumpLeisureSubjectScript : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Ref<engine::Button> m_Btn;
};

/// Hides its own object when it starts.
class HideObjectScript : public engine::Behaviour {
protected:
    void Start() override;
};

/// Whether `url` is an http or https address (the only kinds a table may open).
bool IsWebUrl(const std::string& url);

}  // namespace VLChannel

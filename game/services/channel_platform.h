#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace VLChannel {

/// What a channel's store adds to the game.
class ChannelPlatform {
public:
    virtual ~ChannelPlatform() = default;
    virtual void VerifiedInfo() {}
};

/// Channels without anything of their own.
class DefualtPlatform : public ChannelPlatform {};

/// The Oppo store: verification goes through its game centre.
class Oppo : public ChannelPlatform {
public:
    /// "OppoGameCenter" / "DoGetVerifiedInfo", no data.
    void VerifiedInfo() override;
};

/// The platform classes a channel row may name, by their full names. Nothing else
/// can be created from a table.
class ChannelPlatformRegistry {
public:
    using Factory = std::function<std::unique_ptr<ChannelPlatform>()>;

    static ChannelPlatformRegistry& Main();

    template <class T>
    void Register(std::string name) {
        factories_[std::move(name)] = [] { return std::unique_ptr<ChannelPlatform>(new T()); };
    }
    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    /// A new platform, or none for a name never registered.
    std::unique_ptr<ChannelPlatform> Create(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

/// Registers DefualtPlatform and Oppo under "VLChannel.DefualtPlatform" and "VLChannel.Oppo".
void RegisterChannelPlatforms(ChannelPlatformRegistry& registry);

}  // namespace VLChannel

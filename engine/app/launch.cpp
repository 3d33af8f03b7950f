#include "engine/app/launch.h"

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"

namespace engine {

bool ConfigureEngine(const Options& options) {
    if (!options.dataDir.empty())
        Application::PersistentDataPath(options.dataDir);
    if (!options.lang.empty())
        Application::SystemLocale(options.lang);
    if (!Resources::Init(options.assetsDir))
        return false;
    BuildSettings::Load();
    return true;
}

}  // namespace engine

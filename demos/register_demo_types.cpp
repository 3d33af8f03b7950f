/*
 * Enters the demo components in the engine's type registry under string names, with the fields and
 * methods that can be reached by name; the launch class goes into a registry of its own, under
 * namespace and class name.
 */
#include "demos/register_demo_types.h"

#include "demos/demo_launch.h"
#include "demos/vl_widget_demo.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"

namespace Vela {

void RegisterDemoTypes(engine::TypeRegistry& registry) {
    registry.Register<VLDemoPanelView, VLUIBaseView>("VLDemoPanelView")
        .Field("m_Caption", &VLDemoPanelView::m_Caption);
    registry.Register<VLDemoScene>("VLDemoScene")
        .Method("ShowFront", &VLDemoScene::ShowFront)
        .Method("HideFront", &VLDemoScene::HideFront)
        .Method("ToggleFront", &VLDemoScene::ToggleFront);
    VLWidgetDemo::RegisterType(registry);
    VLLaunchRegistry::Register<VLDemoLaunch>("Vela", "VLDemoLaunch");
}

}  // namespace Vela

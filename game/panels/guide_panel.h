#pragma once

#include "framework/ui/ui_base_view.h"

/// The guide picture panel; its close button calls CloseView.
class GuidePanel : public Vela::VLUIBaseView {};

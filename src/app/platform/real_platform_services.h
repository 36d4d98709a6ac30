#pragma once
// The platform services of the program itself: QSettings, Qt's file dialogs, the Avahi daemon, the
// system clipboard and this build's version.

#include "platform/platform_services.h"

PlatformServices realPlatformServices();

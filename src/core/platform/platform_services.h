#pragma once
// The platform's services as the program uses them, in one bundle handed to the application at
// start: the real ones in the program, fakes in tests.

#include "app_info.h"
#include "clipboard.h"
#include "dns_sd_browser.h"
#include "file_dialogs.h"
#include "preference_store.h"

#include <memory>

struct PlatformServices {
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<DnsSdBrowser> dnsSd;
    std::unique_ptr<Clipboard> clipboard;
    AppInfo appInfo;
};

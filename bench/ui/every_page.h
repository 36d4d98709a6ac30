#pragma once
// Every page of the window bound into one widget, with the simulated device's defaults in the
// registry: what the benchmarks of whole-window work (a parameter file, a full-system undo) run on.

#include "assets/asset_files_page.h"
#include "binding/binding_context.h"
#include "binding/osc_binding.h"
#include "default_parameters.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "shell/pages/shell_pages.h"

#include <QWidget>

#include <vector>

// Builds the pages inside window, binds them through context's registry, link and journal, and
// puts the defaults in the registry.
inline void bindEveryPage(QWidget &window, AppContext &context)
{
    OscRegistry &registry = context.registry();
    provideBindingContext(&window, {&registry, &context.network(), &context.journal()});
    const std::vector<QWidget *> pages{new SystemPage,        new SendPage(1, context), new SendPage(2, context),
                                       new SendPage(3, context), new MixerPage,          new ReturnPage(context),
                                       new SetupPage(context),  new AssetFilesPage(context)};
    for (QWidget *page : pages) {
        page->setParent(&window);
        OscBinding::bindTree(page);
    }
    for (const DefaultParameter &p : defaultParameters()) {
        registry.registerAddress(p.address);
        registry.dispatch(p.address, p.value);
    }
}

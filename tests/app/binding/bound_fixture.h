#pragma once
// Bound controls under test live in a real window, talk through a real link to the in-process
// simulated device, and share a registry of their own.

#include "link/network.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "fake_platform.h"
#include "sim_device.h"
#include "support/collecting_log.h"
#include "support/device_link.h"
#include "test_support.h"

#include "binding/binding_context.h"
#include "binding/osc_binding.h"
#include "binding/osc_path_segment.h"

#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

class BoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        provideBindingContext(&host, {&registry, &context.network()});
        host.resize(600, 400);
        new QVBoxLayout(&host);
    }

    void connectLink() { ASSERT_TRUE(linkTo(context.network(), device)); }

    // Places w inside the nested segments and shows the window, which binds it.
    template <typename W>
    W *place(W *w, const QStringList &segments)
    {
        QWidget *outer = w;
        for (auto it = segments.rbegin(); it != segments.rend(); ++it)
            outer = new OscPathSegment(*it, outer);
        host.layout()->addWidget(outer);
        host.show();
        outer->show(); // a child added to a window already shown stays hidden until shown
        return w;
    }

    // Entries the log received, without the link's own handshake traffic.
    std::vector<CollectingLog::Entry> entriesFor(const QString &address) const
    {
        std::vector<CollectingLog::Entry> out;
        for (const auto &e : log.entries) {
            if (e.address == address)
                out.push_back(e);
        }
        return out;
    }

    SimDevice device;
    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    CollectingLog log;
    QWidget host;
};

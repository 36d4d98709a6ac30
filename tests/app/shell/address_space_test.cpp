// The whole window against the simulated device: every address the screens register lies under a
// branch of the address space (a mistyped segment anywhere shows up here), every branch the
// screens should use is used, and the parameter file written from every page reloads into a
// window on another device exactly.

#include "assets/file_management_section.h"
#include "controls/widgets/app_button.h"
#include "assets/parameter_diff_dialog.h"
#include "assets/region_usage.h"
#include "registry/parameter_diff.h"
#include "shell/app_alert.h"
#include "undo/undo_history_button.h"
#include "undo/undo_history_popup.h"
#include "undo/undo_journal.h"
#include "support/screenshots.h"
#include "fake_platform.h"
#include "link/network.h"
#include "registry/address_space.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "shell/my_home_page.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/device_link.h"
#include "test_support.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using namespace std::chrono_literals;

namespace {

// A window with every page built, connected to a device and shown page by page.
class WholeWindow {
public:
    explicit WholeWindow(SimDevice &device) : _device(device)
    {
        // The host name sits under the reserved .invalid domain, so discovery cannot reach a real
        // device, and the window talks only to the simulated one linked in openEveryPage.
        context.startDiscovery({}, QStringLiteral("delvo-test.invalid"));
        window = std::make_unique<MyHomePage>(context);
        window->show();
    }

    // Selects each page in turn and gives it 30 ms so it can build its screens and register their
    // addresses. It ends on the system page and returns true only when the link came up and a
    // round trip showed that everything sent had reached the device.
    [[nodiscard]] bool openEveryPage()
    {
        if (!linkTo(context.network(), _device))
            return false;
        for (int page = 0; page < MyHomePage::pageCount; ++page) {
            window->selectPage(page);
            spin(30ms);
        }
        window->selectPage(MyHomePage::system);
        return roundTrip(context.network(), registry);
    }

    QByteArray saveParameterFile(const QString &path)
    {
        // runTask drives the registry's save to its end before the file is read back; an
        // unreadable file gives empty bytes, which parse turns into an empty object.
        runTask(registry.saveToFile(path));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ~WholeWindow()
    {
        // Requests still waiting (a storage read waits for the device to fall quiet) hold on to the
        // registry until they end; let them end before it goes.
        window.reset();
        // The wait follows RegionUsageTiming's quiet period plus a 300 ms margin, so it stays long
        // enough if that timing changes.
        spin(RegionUsageTiming{}.quiet + 300ms);
    }

    // The registry is declared before context, which is built on it, so the registry is
    // constructed first and destroyed last.
    OscRegistry registry;
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    std::unique_ptr<MyHomePage> window;

private:
    SimDevice &_device;
};

QJsonObject parse(const QByteArray &json)
{
    // Malformed or empty input gives an empty object, not an error.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(AddressSpaceTest, EveryRegisteredAddressLiesUnderABranchAndEveryBranchIsUsed)
{
    SimDevice device;
    ASSERT_TRUE(device.start());
    installDeviceServices(device);
    WholeWindow whole(device);
    ASSERT_TRUE(whole.openEveryPage());

    QStringList strays;
    std::set<QString> used;
    // Each address counts toward its top-level branch, or toward strays when it has none. Nested
    // branches are tested separately, because the top-level lookup names only the outer branch.
    for (const auto &param : whole.registry.allParams()) {
        const QString &address = param->address;
        if (address.startsWith(QLatin1String("/test/")))
            continue; // the tests' own round trip
        const address_space::Branch *branch = address_space::topLevelBranchOf(address);
        if (!branch)
            strays << address;
        else
            used.insert(branch->prefix);
        for (const address_space::Branch &nested : address_space::branches())
            if (nested.nested && address_space::contains(nested, address))
                used.insert(nested.prefix);
    }
    EXPECT_TRUE(strays.isEmpty()) << "registered outside every branch: " << strays.join(", ").toStdString();
    for (const address_space::Branch &branch : address_space::branches()) {
        // Branches marked onDemand are not required here, since opening every page need not
        // register anything under them.
        if (!branch.onDemand) {
            EXPECT_TRUE(used.count(branch.prefix)) << "no screen registers an address under " << branch.prefix.toStdString();
        }
    }
}

TEST(AddressSpaceTest, ParameterFileOfEveryPageReloadsIntoAWindowOnAnotherDevice)
{
    QTemporaryDir dir;
    QByteArray first;
    {
        SimDevice device;
        ASSERT_TRUE(device.start());
        installDeviceServices(device);
        WholeWindow whole(device);
        ASSERT_TRUE(whole.openEveryPage());
        first = whole.saveParameterFile(dir.filePath(QStringLiteral("first.json")));
    }
    const QJsonObject saved = parse(first);
    for (const char *member : {"send", "dac", "output", "input", "analog_format", "adv"})
        EXPECT_TRUE(saved.value(QLatin1String(member)).isObject()) << member;

    SimDevice other;
    ASSERT_TRUE(other.start());
    installDeviceServices(other);
    // These values move the second device away from the first, so its file must differ before the
    // load.
    other.setValue(QStringLiteral("/analog_format/resolution"), {"1280x720"});
    other.setValue(QStringLiteral("/adv/phase"), {17});
    other.setValue(QStringLiteral("/send/2/texture/noise"), {0.75});
    other.setValue(QStringLiteral("/dac/3/dtg1/y_blank"), {512});
    WholeWindow whole(other);
    ASSERT_TRUE(whole.openEveryPage());
    ASSERT_NE(parse(whole.saveParameterFile(dir.filePath(QStringLiteral("other.json")))), saved)
        << "the second device starts somewhere else";
    runTask(whole.registry.loadFromFile(dir.filePath(QStringLiteral("first.json"))));
    const QJsonObject again = parse(whole.saveParameterFile(dir.filePath(QStringLiteral("again.json"))));
    // Each top-level member must come back equal after loading and saving again; comparing the
    // keys also catches a member that only the reloaded file has.
    for (const QString &key : saved.keys())
        EXPECT_EQ(again.value(key), saved.value(key)) << key.toStdString();
    EXPECT_EQ(again.keys(), saved.keys());
}

// "Load" shows what the file changes and sends nothing until the user agrees; then the changed
// values reach the device, and one undo puts every one of them back there.
TEST(AddressSpaceTest, LoadAsksFirstSendsTheChangesAndIsUndoneAsOneStep)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.json"));
    SimDevice device;
    ASSERT_TRUE(device.start());
    installDeviceServices(device);
    {
        WholeWindow whole(device);
        ASSERT_TRUE(whole.openEveryPage());
        whole.saveParameterFile(path);
    }
    // These three addresses start out differently on the second device. After Load they must match
    // the first device, and after undo they must be back to these values.
    const std::vector<std::pair<QString, OscArgs>> moved{{"/analog_format/resolution", {"1280x720"}},
                                                         {"/adv/phase", {17}},
                                                         {"/dac/3/dtg1/y_blank", {512}}};
    SimDevice other;
    ASSERT_TRUE(other.start());
    installDeviceServices(other);
    for (const auto &[address, value] : moved)
        other.setValue(address, value);
    WholeWindow whole(other);
    ASSERT_TRUE(whole.openEveryPage());
    QStringList received; // values the device was sent, from here on
    QObject::connect(&other, &SimDevice::messageReceived, &other, [&](const QString &address, const OscArgs &args) {
        // Queries, /sync and the tests' own /test/ round trips are left out, so only writes of
        // values count.
        if (!args.isEmpty() && address != "/sync" && !address.startsWith("/test/"))
            received << address;
    });
    // The file dialogs are fakes, so queueOpen decides which file the Load button opens, without a
    // real dialog.
    auto *dialogs = dynamic_cast<FakeFileDialogs *>(whole.context.platform().fileDialogs.get());
    ASSERT_TRUE(dialogs);
    whole.window->selectPage(MyHomePage::setup);
    auto *section = whole.window->findChild<FileManagementSection *>();
    ASSERT_TRUE(section);
    // Each call queues the file, clicks Load and waits for the diff dialog. It returns null if the
    // dialog never appears, and the ASSERT that follows then fails the test.
    const auto askToLoad = [&]() -> ParameterDiffDialog * {
        dialogs->queueOpen(OpenedFile{path, QStringLiteral("first.json"), std::nullopt});
        QTest::mouseClick(section->loadButton(), Qt::LeftButton);
        return waitUntil([&] { return section->diffDialog() != nullptr; }) ? section->diffDialog() : nullptr;
    };

    ParameterDiffDialog *question = askToLoad();
    ASSERT_TRUE(question);
    // Each changed address must appear as a row in the diff tree, found at any depth.
    for (const auto &[address, value] : moved)
        EXPECT_FALSE(question->tree()->findItems(address, Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) << address.toStdString();
    EXPECT_TRUE(question->summaryLabel()->text().contains(" unchanged, ")) << question->summaryLabel()->text().toStdString();
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(roundTrip(whole.context.network(), whole.registry));
    EXPECT_TRUE(received.isEmpty()) << "Cancel sends nothing: " << received.join(' ').toStdString();
    // value_or gives empty arguments when the device holds no value, so a missing value fails the
    // comparison.
    EXPECT_TRUE(parameter_diff::sameArgs(other.value("/adv/phase").value_or(OscArgs{}), {17}));

    question = askToLoad();
    ASSERT_TRUE(question);
    renderAt(*question, 1).save(screenshotPath(QStringLiteral("load_configuration_question.png")));
    QTest::mouseClick(question->loadButton(), Qt::LeftButton);
    UndoJournal &journal = whole.context.journal();
    // The load is applied through the undo journal; the wait covers that application, and the
    // round trip confirms every value reached the device.
    ASSERT_TRUE(waitUntil([&] { return !journal.isApplying(); }));
    ASSERT_TRUE(roundTrip(whole.context.network(), whole.registry));
    for (const auto &[address, value] : moved)
        EXPECT_EQ(other.value(address), device.value(address)) << address.toStdString();
    // The whole load is a single journal step, labelled with the file's name.
    ASSERT_EQ(journal.steps().size(), 1u);
    EXPECT_EQ(journal.steps().back().label, "Load first.json");
    EXPECT_TRUE(visibleAppAlertText(whole.window.get()).startsWith("Configuration loaded: first.json"));

    const UndoOutcome undone = journal.undo();
    EXPECT_TRUE(undone.applied);
    // The undo outcome carries its notice, and the test shows it in the window the way the app's
    // alert would.
    showAppAlert(whole.window.get(), undone.notice);
    ASSERT_TRUE(waitUntil([&] { return !journal.isApplying(); }));
    ASSERT_TRUE(roundTrip(whole.context.network(), whole.registry));
    for (const auto &[address, value] : moved)
        EXPECT_TRUE(parameter_diff::sameArgs(other.value(address).value_or(OscArgs{}), value)) << address.toStdString();
    EXPECT_TRUE(visibleAppAlertText(whole.window.get()).startsWith("Undo: Load first.json")) << visibleAppAlertText(whole.window.get()).toStdString();
    renderAt(*whole.window, 1).save(screenshotPath(QStringLiteral("undo_notice.png")));
    // Opening the history popup lets its picture be taken next to the undo notice.
    whole.window->historyButton()->openPopup();
    ASSERT_TRUE(whole.window->historyButton()->popup());
    renderAt(*whole.window->historyButton()->popup(), 1).save(screenshotPath(QStringLiteral("undo_history.png")));
}

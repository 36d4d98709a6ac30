// The parameter file: nested JSON with "__value", numbers that keep their kind, file order on
// load, and a save that never leaves a half-written file behind.

#include "registry/osc_registry.h"
#include "registry/parameter_file.h"
#include "support/delvo_error.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void setValue(OscRegistry &registry, const QString &address, const OscArgs &value)
{
    // Registering first makes param() return a parameter, and dispatch then gives it the value the
    // tests read back.
    registry.registerAddress(address);
    registry.param(address)->dispatch(value);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so the comparison still runs instead of stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed ASSERT in this void helper returns only from the helper, and the calling test goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// An address with children becomes an object holding its own value under "__value". One argument
// is written bare and several as an array. An address with no value is written as [], a blob as
// its byte numbers, and 60.0 keeps its decimal point.
TEST(ParameterFile, WritesNestedObjectsInRegistrationOrder)
{
    OscRegistry registry;
    setValue(registry, "/a", {2.5});
    setValue(registry, "/a/b", {1});
    setValue(registry, "/a/c", {"x", 3});
    registry.registerAddress("/d");
    setValue(registry, "/e", {60.0});
    setValue(registry, "/f/blob", {QByteArray("\x01\xFF", 2)});
    setValue(registry, "/g", {true, QString("q\"uote")});
    EXPECT_EQ(parameterFileText(registry),
              R"({"a":{"__value":2.5,"b":1,"c":["x",3]},"d":[],"e":60.0,"f":{"blob":[1,255]},"g":[true,"q\"uote"]})");
}

TEST(ParameterFile, ChildRegisteredBeforeItsParentValue)
{
    OscRegistry registry;
    setValue(registry, "/a/b", {1});
    setValue(registry, "/a", {2});
    // "__value" comes after "b" here, so its place follows registration order, not a fixed first
    // slot.
    EXPECT_EQ(parameterFileText(registry), R"({"a":{"b":1,"__value":2}})");
}

TEST(ParameterFile, LoadDispatchesValueBeforeChildrenInFileOrder)
{
    OscRegistry registry;
    QStringList order;
    for (const char *a : {"/a", "/a/b", "/z", "/m"}) {
        registry.registerAddress(a);
        registry.registerListener(a, OscListener(nullptr, a, [&order, a](const OscArgs &args) {
            order << QStringLiteral("%1=%2").arg(a, oscArgsJoinedText(args));
        }));
    }
    // Top-level keys are applied in file order z, a, m. Within "a", its own value goes before "b"
    // although the file lists it last.
    applyParameterFileText(R"({"z":1,"a":{"b":2,"__value":1},"m":[1.5,"s",true]})", registry);
    EXPECT_EQ(order, (QStringList{"/z=1", "/a=1", "/a/b=2", "/m=1.5, s, true"}));
    // 1.5 stays a double and 1 stays an int, so numbers keep the kind they were written with.
    EXPECT_TRUE(registry.param("/m")->value[0].isDouble());
    EXPECT_TRUE(registry.param("/z")->value[0].isInt());
}

TEST(ParameterFile, SaveThenLoadRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("default.config");
    OscRegistry source;
    setValue(source, "/send/1/gain", {0.5});
    setValue(source, "/send/1", {60.0});
    setValue(source, "/input/1/label", {"Cam A"});
    setValue(source, "/list", {1, 2.0, "three"});
    // A device reply holding a blob, as a warp preview does: written as numbers, read back as bytes.
    setValue(source, "/send/1/shape/warp/lut", {2, OscValue(QByteArray("\x00\x7f\xff", 3))});
    source.registerAddress("/empty");
    runTask(source.saveToFile(path));

    OscRegistry loaded;
    runTask(loaded.loadFromFile(path));
    // "/empty" has no value but must still be counted, so both registries hold the same addresses.
    ASSERT_EQ(loaded.allParams().size(), source.allParams().size());
    for (const auto &p : source.allParams())
        EXPECT_EQ(loaded.param(p->address)->value, p->value) << p->address.toStdString();
}

// Each bad file must throw, leave /keep at 1 and never register /send/gain.
TEST(ParameterFile, BadFilesFailBeforeAnythingIsApplied)
{
    QTemporaryDir dir;
    OscRegistry registry;
    setValue(registry, "/keep", {1});
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"not JSON", "{\"keep\": 2,"},
        {"top level is an array", "[1,2]"},
        {"deep nesting", QByteArray(100000, '[')},
        {"bad UTF-8", "{\"keep\":\"\xff\"}"},
        // Values without an argument form, after one that would load: nothing may be applied.
        {"null", "{\"keep\": 2, \"send\": {\"gain\": null}}"},
        {"list in a list", "{\"keep\": 2, \"send\": {\"gain\": [1, [2, 300]]}}"}, // not bytes
        {"object in a list", "{\"keep\": 2, \"send\": {\"gain\": [{\"x\": 1}]}}"},
        {"null in a list", "{\"keep\": 2, \"send\": {\"gain\": [1, null]}}"},
    };
    // Every case reuses one registry, so a value leaked by an earlier case would fail the later
    // checks too.
    for (const auto &c : cases) {
        const QString path = dir.filePath(c.name);
        writeAll(path, c.content);
        try {
            runTask(registry.loadFromFile(path));
            ADD_FAILURE() << c.name << " was loaded";
        } catch (const DelvoError &e) {
            const QByteArray name(c.name);
            // Only the value-form cases must name the offending address; parse failures need only
            // throw.
            if (name.contains("null") || name.contains("list")) {
                EXPECT_TRUE(e.message().contains("/send/gain")) << c.name << ": " << e.message().toStdString();
            }
        }
        // In the last four cases "keep": 2 comes before the bad value, so /keep still at 1 shows
        // that nothing was applied.
        EXPECT_EQ(registry.param("/keep")->value, OscArgs{1}) << c.name;
        EXPECT_EQ(registry.param("/send/gain"), nullptr) << c.name;
    }

    // Larger than any parameter file: refused before it is read.
    const QString huge = dir.filePath("huge.config");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize sets the size one byte past the limit without writing any content.
        ASSERT_TRUE(f.resize(kMaxParameterFileBytes + 1));
    }
    EXPECT_THROW(runTask(registry.loadFromFile(huge)), DelvoError);
    EXPECT_THROW(runTask(registry.loadFromFile(dir.filePath("missing"))), DelvoError);
}

TEST(ParameterFile, FailedSaveLeavesThePreviousFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("default.config");
    OscRegistry registry;
    setValue(registry, "/a", {1});
    runTask(registry.saveToFile(path));
    const QByteArray before = readAll(path);

    // A NaN value makes the next save throw.
    setValue(registry, "/bad", {std::numeric_limits<double>::quiet_NaN()});
    EXPECT_THROW(runTask(registry.saveToFile(path)), DelvoError);
    // The earlier file's bytes must still be there after the failed save.
    EXPECT_EQ(readAll(path), before);
    // A path in a directory that does not exist also throws.
    EXPECT_THROW(runTask(registry.saveToFile(dir.filePath("no/such/dir/x.config"))), DelvoError);
}

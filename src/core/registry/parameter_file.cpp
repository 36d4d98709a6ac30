/*
 * Converts between the registry and the nested JSON parameter file. Writing walks each parameter's
 * address pieces, making one object per inner piece and moving a plain value under "__value" when
 * a longer address needs that key as an object. A single argument is written bare, and any other
 * count as a list. Reading walks the tree depth-first back into address and argument entries,
 * refusing with DelvoError any value that has no argument form, and only then applies them to the
 * registry. Reading and writing the file itself add a size limit and an atomic save.
 */
#include "parameter_file.h"

#include "registry/ordered_json.h"
#include "registry/osc_registry.h"
#include "support/delvo_error.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

// This key holds an address's own value when the address also has children, e.g. "/a" = 1 and
// "/a/b" = 2 give {"a":{"__value":1,"b":2}}.
const QString kValueKey = QStringLiteral("__value");

OrderedJson toJson(const OscValue &v)
{
    switch (v.kind()) {
    case OscValue::Kind::null: return OrderedJson();
    case OscValue::Kind::integer: return OrderedJson(v.toInt());
    case OscValue::Kind::real: return OrderedJson(v.toDouble());
    case OscValue::Kind::string: return OrderedJson(v.toString());
    case OscValue::Kind::boolean: return OrderedJson(v.toBool());
    // Each byte is written as its unsigned value, so a byte with the high bit set becomes a number
    // up to 255, never a negative one, which is the range bytesOf accepts.
    case OscValue::Kind::bytes: {
        OrderedJson::Array bytes;
        const QByteArray b = v.toBytes();
        bytes.reserve(size_t(b.size()));
        for (char c : b)
            bytes.emplace_back(qint64(static_cast<unsigned char>(c)));
        return OrderedJson(std::move(bytes));
    }
    }
    return OrderedJson();
}

OrderedJson fileValue(const OscArgs &value)
{
    // Any count other than one, zero included, is written as a list; [] reads back as an entry
    // with no arguments.
    if (value.size() == 1)
        return toJson(value.front());
    OrderedJson::Array items;
    items.reserve(size_t(value.size()));
    for (const OscValue &v : value)
        items.push_back(toJson(v));
    return OrderedJson(std::move(items));
}

// A linear search keeps the object a list of key/value pairs, so the file keeps the registry's
// order.
OrderedJson *findMember(OrderedJson::Object &object, const QString &key)
{
    for (auto &[k, v] : object) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

[[noreturn]] void refuse(const QString &address, const char *what)
{
    throw DelvoError(QStringLiteral("Parameter file: %1 cannot be loaded: %2").arg(address, QLatin1String(what)));
}

// A byte array inside a list is written as a list of numbers 0..255; read back, it is bytes again.
std::optional<QByteArray> bytesOf(const OrderedJson &j)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(j.array().size()));
    for (const OrderedJson &item : j.array()) {
        // Any item that is not an integer from 0 to 255 means the list is not a byte array, and
        // toOsc refuses it.
        if (!item.isInt() || item.toInt() < 0 || item.toInt() > 255)
            return std::nullopt;
        bytes.append(char(item.toInt()));
    }
    return bytes;
}

// A scalar as an argument, or a list of byte values as a byte array; null, other lists and
// objects have no argument form.
OscValue toOsc(const QString &address, const OrderedJson &j)
{
    // Reached only for a list nested inside an address's list: [[1,2],3] gives a byte array
    // holding 1 and 2, then the integer 3.
    if (j.isArray()) {
        if (std::optional<QByteArray> bytes = bytesOf(j))
            return OscValue(*bytes);
        refuse(address, "a list may only hold numbers, strings, booleans and byte arrays");
    }
    if (j.isBool()) return OscValue(j.toBool());
    if (j.isInt()) return OscValue(j.toInt());
    if (j.isDouble()) return OscValue(j.toDouble());
    if (j.isString()) return OscValue(j.toString());
    if (j.isNull())
        refuse(address, "null is not a value");
    refuse(address, "a list may only hold numbers, strings, booleans and byte arrays");
}

ParameterFileEntry entryFor(const QStringList &path, const OrderedJson &content)
{
    // Key pieces are joined behind a leading slash, so the path a, b gives "/a/b".
    ParameterFileEntry entry{QLatin1Char('/') + path.join(QLatin1Char('/')), {}};
    if (content.isArray()) {
        entry.args.reserve(qsizetype(content.array().size()));
        for (const OrderedJson &item : content.array())
            entry.args.append(toOsc(entry.address, item));
    } else {
        entry.args.append(toOsc(entry.address, content));
    }
    return entry;
}

void collect(const OrderedJson::Object &object, const QStringList &path, std::vector<ParameterFileEntry> &out)
{
    // The root has no address, so a "__value" there is ignored. For any other node its value is
    // emitted before its children, so "/a" precedes "/a/b", and only the first "__value" key
    // counts.
    if (!path.isEmpty()) {
        for (const auto &[key, content] : object) {
            if (key == kValueKey) {
                out.push_back(entryFor(path, content));
                break;
            }
        }
    }
    for (const auto &[key, content] : object) {
        if (key == kValueKey)
            continue;
        const QStringList childPath = path + QStringList{key};
        // An object is another address level; anything else, a list included, is the value of the
        // address that ends in this key.
        if (content.isObject())
            collect(content.object(), childPath, out);
        else
            out.push_back(entryFor(childPath, content));
    }
}

} // namespace

QByteArray parameterFileText(const OscRegistry &registry)
{
    OrderedJson root{OrderedJson::Object{}};
    for (const auto &param : registry.allParams()) {
        // Empty pieces are dropped, so "/a//b" lands where "/a/b" does, and an address of "/"
        // alone is not written at all.
        const QStringList pieces = param->address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        OrderedJson::Object *node = &root.object();
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
            OrderedJson *child = findMember(*node, pieces[i]);
            // A missing piece gets an empty object. A plain value already there, left by a shorter
            // address such as "/a" written before "/a/b", is wrapped as the new object's "__value"
            // so that both survive.
            if (!child) {
                node->emplace_back(pieces[i], OrderedJson(OrderedJson::Object{}));
                child = &node->back().second;
            } else if (!child->isObject()) {
                *child = OrderedJson(OrderedJson::Object{{kValueKey, *child}});
            }
            node = &child->object();
        }
        OrderedJson value = fileValue(param->value);
        // The leaf exists as an object when a longer address came first, and the value then goes
        // to its "__value". It exists as a plain value only when another address reduces to the
        // same pieces, and is then overwritten.
        if (OrderedJson *leaf = findMember(*node, pieces.back())) {
            if (leaf->isObject()) {
                if (OrderedJson *existing = leaf->member(kValueKey))
                    *existing = std::move(value);
                else
                    leaf->object().emplace_back(kValueKey, std::move(value));
            } else {
                *leaf = std::move(value);
            }
        } else {
            node->emplace_back(pieces.back(), std::move(value));
        }
    }
    return root.serialize().toUtf8();
}

std::vector<ParameterFileEntry> parameterFileEntries(const QByteArray &utf8)
{
    const OrderedJson root = OrderedJson::parse(utf8);
    if (!root.isObject())
        throw DelvoError(QStringLiteral("Parameter file must hold a JSON object"));
    std::vector<ParameterFileEntry> entries;
    collect(root.object(), {}, entries);
    return entries;
}

void applyParameterFileText(const QByteArray &utf8, OscRegistry &registry)
{
    // Every value is checked before the first is applied, so a refused file changes nothing.
    for (const ParameterFileEntry &entry : parameterFileEntries(utf8)) {
        // The address is registered first so that param() has an entry to return; dispatch both
        // stores the value and calls every listener of that parameter.
        registry.registerAddress(entry.address);
        registry.param(entry.address)->dispatch(entry.args);
    }
}

void writeParameterFile(const QString &path, const OscRegistry &registry)
{
    const QByteArray text = parameterFileText(registry); // fails before the file is touched
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // A short write throws before commit, so a partial text never replaces the existing file.
    if (file.write(text) != text.size() || !file.commit())
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

QByteArray readParameterFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const auto tooLarge = [&path] {
        return FileSystemError(QStringLiteral("Cannot read %1: larger than %2 MiB, too large for a parameter file")
                                   .arg(path)
                                   .arg(kMaxParameterFileBytes / (1024 * 1024)));
    };
    // A regular file that is too large is refused here without being read. The read below is
    // capped one byte over the limit, which is enough to tell that a file reporting no size is too
    // large.
    if (file.size() > kMaxParameterFileBytes)
        throw tooLarge();
    const QByteArray text = file.read(kMaxParameterFileBytes + 1); // a device file may not know its size
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    if (text.size() > kMaxParameterFileBytes)
        throw tooLarge();
    return text;
}

void readParameterFile(const QString &path, OscRegistry &registry)
{
    applyParameterFileText(readParameterFileText(path), registry);
}

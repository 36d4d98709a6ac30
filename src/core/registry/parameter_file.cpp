#include "parameter_file.h"

#include "link/osc_error.h"
#include "registry/ordered_json.h"
#include "registry/osc_registry.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

const QString kValueKey = QStringLiteral("__value");

OrderedJson toJson(const OscValue &v)
{
    switch (v.kind()) {
    case OscValue::Kind::null: return OrderedJson();
    case OscValue::Kind::integer: return OrderedJson(v.toInt());
    case OscValue::Kind::real: return OrderedJson(v.toDouble());
    case OscValue::Kind::string: return OrderedJson(v.toString());
    case OscValue::Kind::boolean: return OrderedJson(v.toBool());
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
    if (value.size() == 1)
        return toJson(value.front());
    OrderedJson::Array items;
    items.reserve(size_t(value.size()));
    for (const OscValue &v : value)
        items.push_back(toJson(v));
    return OrderedJson(std::move(items));
}

OrderedJson *findMember(OrderedJson::Object &object, const QString &key)
{
    for (auto &[k, v] : object) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

// Elements of an array that are themselves arrays or objects have no OSC form: they load as null.
OscValue toOsc(const OrderedJson &j)
{
    if (j.isBool()) return OscValue(j.toBool());
    if (j.isInt()) return OscValue(j.toInt());
    if (j.isDouble()) return OscValue(j.toDouble());
    if (j.isString()) return OscValue(j.toString());
    return OscValue();
}

void handleAddress(OscRegistry &registry, const QStringList &path, const OrderedJson &content)
{
    const QString address = QLatin1Char('/') + path.join(QLatin1Char('/'));
    OscArgs args;
    if (content.isArray()) {
        for (const OrderedJson &item : content.array())
            args.append(toOsc(item));
    } else {
        args.append(toOsc(content));
    }
    registry.registerAddress(address);
    registry.param(address)->dispatch(args);
}

void visit(OscRegistry &registry, const OrderedJson::Object &object, const QStringList &path)
{
    if (!path.isEmpty()) {
        for (const auto &[key, content] : object) {
            if (key == kValueKey) {
                handleAddress(registry, path, content);
                break;
            }
        }
    }
    for (const auto &[key, content] : object) {
        if (key == kValueKey)
            continue;
        const QStringList childPath = path + QStringList{key};
        if (content.isObject())
            visit(registry, content.object(), childPath);
        else
            handleAddress(registry, childPath, content);
    }
}

} // namespace

QByteArray parameterFileText(const OscRegistry &registry)
{
    OrderedJson root{OrderedJson::Object{}};
    for (const auto &param : registry.allParams()) {
        const QStringList pieces = param->address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        OrderedJson::Object *node = &root.object();
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
            OrderedJson *child = findMember(*node, pieces[i]);
            if (!child) {
                node->emplace_back(pieces[i], OrderedJson(OrderedJson::Object{}));
                child = &node->back().second;
            } else if (!child->isObject()) {
                *child = OrderedJson(OrderedJson::Object{{kValueKey, *child}});
            }
            node = &child->object();
        }
        OrderedJson value = fileValue(param->value);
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

void applyParameterFileText(const QByteArray &utf8, OscRegistry &registry)
{
    const OrderedJson root = OrderedJson::parse(utf8);
    if (!root.isObject())
        throw DelvoError(QStringLiteral("Parameter file must hold a JSON object"));
    visit(registry, root.object(), {});
}

void writeParameterFile(const QString &path, const OscRegistry &registry)
{
    const QByteArray text = parameterFileText(registry); // fails before the file is touched
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(text) != text.size() || !file.commit())
        throw FileSystemError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void readParameterFile(const QString &path, OscRegistry &registry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    applyParameterFileText(text, registry);
}

#pragma once
// A JSON value that keeps object members in file order and integers apart from doubles, with a
// bounded reader and a writer that always gives doubles a decimal point. The parameter file needs
// both properties; QJsonObject sorts its keys.

#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

class OrderedJson {
public:
    using Array = std::vector<OrderedJson>;
    using Object = std::vector<std::pair<QString, OrderedJson>>;

    OrderedJson() = default; // null
    OrderedJson(bool b) : _v(b) {}
    OrderedJson(qint64 i) : _v(i) {}
    OrderedJson(double d) : _v(d) {}
    OrderedJson(QString s) : _v(std::move(s)) {}
    OrderedJson(Array a) : _v(std::make_shared<Array>(std::move(a))) {}
    OrderedJson(Object o) : _v(std::make_shared<Object>(std::move(o))) {}

    bool isNull() const { return _v.index() == 0; }
    bool isBool() const { return _v.index() == 1; }
    bool isInt() const { return _v.index() == 2; }
    bool isDouble() const { return _v.index() == 3; }
    bool isString() const { return _v.index() == 4; }
    bool isArray() const { return _v.index() == 5; }
    bool isObject() const { return _v.index() == 6; }

    bool toBool() const { return std::get<bool>(_v); }
    qint64 toInt() const { return std::get<qint64>(_v); }
    double toDouble() const { return std::get<double>(_v); }
    const QString &toString() const { return std::get<QString>(_v); }
    const Array &array() const { return *std::get<std::shared_ptr<Array>>(_v); }
    const Object &object() const { return *std::get<std::shared_ptr<Object>>(_v); }
    Object &object() { return *std::get<std::shared_ptr<Object>>(_v); }

    // Member lookup in an object; nullptr when absent.
    OrderedJson *member(const QString &key);

    // Compact text. Throws DelvoError for a non-finite double.
    QString serialize() const;
    // Parses UTF-8 text; throws DelvoError with a position on malformed input.
    static OrderedJson parse(const QByteArray &utf8);

private:
    void write(QString &out) const;
    std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<Array>, std::shared_ptr<Object>> _v;
};

#pragma once
// One OSC argument as the application sees it, and the text forms the log, the error messages and
// the command-line tool print. Integers are kept 64-bit: the wire carries their low 32 bits.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <variant>

class OscValue {
public:
    enum class Kind { null, integer, real, string, boolean, bytes };

    OscValue() = default;
    OscValue(int v) : _v(qint64{v}) {}
    OscValue(unsigned v) : _v(qint64{v}) {}
    OscValue(long v) : _v(qint64{v}) {}
    OscValue(long long v) : _v(qint64{v}) {}
    OscValue(double v) : _v(v) {}
    OscValue(float v) : _v(double{v}) {}
    OscValue(bool v) : _v(v) {}
    OscValue(const char *utf8) : _v(QString::fromUtf8(utf8)) {}
    OscValue(const QString &s) : _v(s) {}
    OscValue(QString &&s) : _v(std::move(s)) {}
    OscValue(const QByteArray &b) : _v(b) {}
    OscValue(QByteArray &&b) : _v(std::move(b)) {}

    Kind kind() const { return static_cast<Kind>(_v.index()); }
    bool isNull() const { return kind() == Kind::null; }
    bool isInt() const { return kind() == Kind::integer; }
    bool isDouble() const { return kind() == Kind::real; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::string; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isBytes() const { return kind() == Kind::bytes; }

    // Accessors return a neutral value (0, empty, false) when the kind differs; callers that care
    // check the kind first, as the device may send anything.
    qint64 toInt() const
    {
        const auto *i = std::get_if<qint64>(&_v);
        return i ? *i : 0;
    }
    double toDouble() const // integers convert, other kinds give 0
    {
        if (const auto *d = std::get_if<double>(&_v))
            return *d;
        const auto *i = std::get_if<qint64>(&_v);
        return i ? static_cast<double>(*i) : 0.0;
    }
    QString toString() const;
    bool toBool() const
    {
        const auto *b = std::get_if<bool>(&_v);
        return b && *b;
    }
    QByteArray toBytes() const;

    // The held string or blob without copying it (no reference-count traffic), nullptr when the
    // kind differs. Valid while this value is alive and unchanged.
    const QString *stringIf() const { return std::get_if<QString>(&_v); }
    const QByteArray *bytesIf() const { return std::get_if<QByteArray>(&_v); }

    // The name of the kind, used in "Unsupported codec type: " errors.
    QString typeName() const;
    // Text form: integers in decimal, doubles in shortest round-trip form (a float32 value in its
    // float32 shortest form, so a received 0.1f reads 0.1), strings as they are, true/false, blobs
    // in lower-case hex.
    QString text() const;

    bool operator==(const OscValue &other) const = default;

private:
    std::variant<std::monostate, qint64, double, QString, bool, QByteArray> _v;
};

using OscArgs = QList<OscValue>;

// A decoded or to-be-sent message: address and arguments.
struct OscMessage {
    QString address;
    OscArgs args;
};

// "[a, b, c]": the list form used inside error messages.
QString oscArgsListText(const OscArgs &args);
// "a, b, c": the arguments text of a traffic-log entry.
QString oscArgsJoinedText(const OscArgs &args);
// Shortest round-trip decimal text of a double; always carries a decimal point or an exponent
// ("60.0", "0.25", "1e+30"); non-finite values read "NaN", "Infinity", "-Infinity".
QString formatDouble(double v);
// Shortest text of a double as the command-line tool prints it: 0.25, 60, 0.1 for 0.1f.
QString formatNumberShort(double v);

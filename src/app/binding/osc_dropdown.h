#pragma once
// A choice among fixed items living at a device address. It adds its own address segment (the
// explicit one, else its label in lower case): "Colorspace" inside "output" is /output/colorspace.

#include "osc_binding.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class NeumorphicDropdown;
class OscPathSegment;

class OscDropdown : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> segment;
        std::optional<QString> displayLabel;
        std::function<QString(const QVariant &)> displayText;
        std::optional<QSizeF> buttonSize;
    };

    // items: numbers, strings, booleans, or lists (a list item is sent as one argument per element).
    OscDropdown(QString label, QVariantList items, QVariant initial, Options options = {}, QWidget *parent = nullptr);

    QVariant selected() const;
    int selectedIndex() const { return _index; }
    NeumorphicDropdown *dropdown() const { return _dropdown; }
    OscBinding &binding() { return *_binding; }

    static OscArgs toOscArgs(const QVariant &item);

signals:
    // The user chose an item (after it was sent).
    void changed(const QVariant &item);
    // A value arrived at the address, from the device, a file or another view, and was shown.
    void received(const QVariant &item);

private:
    void _onChosen(int index);
    OscStatus _onOscMessage(const OscArgs &args);
    void _select(int index);

    QVariantList _items;
    int _index = 0;
    OscPathSegment *_segment;
    NeumorphicDropdown *_dropdown;
    OscBinding *_binding;
};

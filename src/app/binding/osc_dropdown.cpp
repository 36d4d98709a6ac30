/*
 * A dropdown of fixed items bound through its own address segment, which sits between the inner
 * dropdown and the enclosing segments. A choice sends the item as OSC arguments and emits changed.
 * A report selects the matching item, first by exact value and then, for floats, within a
 * tolerance, and emits received. _select keeps _index and the shown item in step.
 */
#include "osc_dropdown.h"

#include "osc_path_segment.h"

#include "controls/widgets/neumorphic_dropdown.h"

#include <QVBoxLayout>

#include <cmath>

namespace {

// Largest difference between a reported float and a listed double item that still selects that
// item.
constexpr double kReportTolerance = 0.01;

// Integer kinds widen to 64 bits. Anything that is not numeric or boolean, such as a string, is
// sent in its string form.
OscValue toOscValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return OscValue(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return OscValue(v.toLongLong());
    case QMetaType::Bool:
        return OscValue(v.toBool());
    default:
        return OscValue(v.toString());
    }
}

bool isDouble(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

OscArgs OscDropdown::toOscArgs(const QVariant &item)
{
    if (item.typeId() == QMetaType::QVariantList) {
        OscArgs args;
        const QVariantList list = item.toList();
        for (const QVariant &v : list)
            args.append(toOscValue(v));
        return args;
    }
    return {toOscValue(item)};
}

OscDropdown::OscDropdown(QString label, QVariantList items, QVariant initial, Options options, QWidget *parent)
    : QWidget(parent),
      _items(std::move(items)),
      _segment(new OscPathSegment(options.segment.value_or(label.toLower()))),
      _dropdown(new NeumorphicDropdown(options.displayLabel.value_or(label))),
      _binding(new OscBinding(_dropdown, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    // An initial value that is not among the items falls back to the first item.
    const int initialIndex = static_cast<int>(_items.indexOf(initial));
    _index = initialIndex >= 0 ? initialIndex : 0;
    _dropdown->setItems(_items);
    if (options.displayText)
        _dropdown->setDisplayTextMap(options.displayText);
    if (options.buttonSize)
        _dropdown->setButtonSize(*options.buttonSize);
    _dropdown->setCurrentIndex(_index);
    _segment->setContent(_dropdown);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_segment);
    connect(_dropdown, &NeumorphicDropdown::chosen, this, &OscDropdown::_onChosen);
}

QVariant OscDropdown::selected() const
{
    return _items.value(_index);
}

void OscDropdown::_select(int index)
{
    _index = index;
    _dropdown->setCurrentIndex(index);
}

void OscDropdown::_onChosen(int index)
{
    if (index < 0 || index >= _items.size())
        return;
    _select(index);
    _binding->sendOsc(toOscArgs(_items[index]));
    emit changed(_items[index]);
}

OscStatus OscDropdown::_onOscMessage(const OscArgs &args)
{
    if (args.isEmpty() || _items.isEmpty())
        return OscStatus::error;
    const OscValue &first = args.first();
    // Items of the dropdown's own type match exactly.
    for (int i = 0; i < _items.size(); ++i) {
        // List items are skipped. A report is matched only against single-value items, and only by
        // its first argument.
        if (_items[i].typeId() != QMetaType::QVariantList && toOscValue(_items[i]) == first) {
            _select(i);
            emit received(_items[i]);
            return OscStatus::ok;
        }
    }
    // A float from the device may differ from the listed rate in the last digits (29.975 for 29.97).
    if (first.isDouble()) {
        for (int i = 0; i < _items.size(); ++i) {
            // For example, a report of 29.975 selects an item of 29.97, a difference of 0.005,
            // while 29.99 is 0.02 away and is refused. Integer items never match here.
            if (isDouble(_items[i]) && std::abs(_items[i].toDouble() - first.toDouble()) <= kReportTolerance) {
                _select(i);
                emit received(_items[i]);
                return OscStatus::ok;
            }
        }
    }
    return OscStatus::error;
}

#pragma once
// Which slot an uploaded preset file goes to. A file over 16 KiB needs a large slot (24-35). Slots
// are looked at in order: one already holding a preset of the same name is taken at once (the
// preset is replaced); otherwise the first free candidate is used.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class PresetSlotChoice {
public:
    PresetSlotChoice(QString name, qint64 fileBytes);

    // The slots to look at, in order.
    QList<int> candidates() const;
    // Takes the first bytes of a candidate slot (at least preset_file::kHeadBytes); true when this
    // slot is chosen and no further slot needs to be read.
    bool consider(int slot, QByteArrayView head);
    // The chosen slot: the same-named one, else the first free one, else nothing.
    std::optional<int> chosen() const { return _sameName ? _sameName : _firstFree; }

private:
    QString _name;
    bool _needsLargeSlot;
    std::optional<int> _sameName;
    std::optional<int> _firstFree;
};

#pragma once
// The return path's timebase corrector switch: a bound lamp and the word "On". The device lets the
// operator turn the corrector off only in component sync; in any other mode the switch is greyed
// out and ignores taps, while still showing what the device reports.

#include <QWidget>

class OscCheckbox;
class QGraphicsOpacityEffect;
class QLabel;

class ReturnTbcToggle : public QWidget {
    Q_OBJECT
public:
    explicit ReturnTbcToggle(QWidget *parent = nullptr);

    bool isOn() const;
    bool isEditable() const;
    OscCheckbox *checkbox() const { return _box; }

protected:
    bool event(QEvent *event) override;

private:
    void _setSyncMode(const QString &mode);
    void _applyTokens();

    QString _syncMode;
    OscCheckbox *_box;
    QLabel *_word;
    QGraphicsOpacityEffect *_fade;
};

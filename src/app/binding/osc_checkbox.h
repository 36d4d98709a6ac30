#pragma once
// An on/off device value shown as a lamp: a tap flips it and sends true or false; reports are taken
// as booleans or integers (non-zero is on), anything else is refused.

#include "osc_binding.h"

#include <QWidget>

class NeumorphicCheckbox;

class OscCheckbox : public QWidget {
    Q_OBJECT
public:
    explicit OscCheckbox(bool value = false, qreal size = 22, bool bindEnabled = true, QWidget *parent = nullptr);

    bool value() const { return _value; }
    // The owner's rebuild with a new initial value: followed when it differs from the current one.
    void setInitialValue(bool value);
    void setDisabled(bool disabled);
    bool isDisabled() const { return _disabled; }
    OscBinding &binding() { return *_binding; }

    QSize sizeHint() const override;

signals:
    void changed(bool value);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    OscStatus _onOscMessage(const OscArgs &args);
    void _show();

    bool _value;
    bool _initial;
    bool _disabled = false;
    NeumorphicCheckbox *_face;
    OscBinding *_binding;
};
